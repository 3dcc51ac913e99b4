#pragma once

#include "foundation/Historic.h"

#include <QWidget>
#include <memory>

class BoundRowSet;
class CampData;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;
class Sessio;

// The change history of one table at a time: its changed fields and deleted
// rows between two dates, the changes also by their first key; a user with
// the write right on lists deletes marked history rows and switches the
// table's monitoring, which reaches the saving windows at the next start.
class frmHistoric : public QWidget {
    Q_OBJECT
public:
    explicit frmHistoric(Sessio& s, QWidget* parent = nullptr);
    ~frmHistoric() override;

protected:
    bool eventFilter(QObject* objecte, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    using Llista = ConsultaHistoric::Llista;

    QWidget* creaTaula();
    QWidget* creaDates();
    QWidget* creaFiltres();
    QGroupBox* creaLlista(Llista l, const QString& titol);
    QWidget* creaBarra();

    void mostraMarcs(bool visibles);
    void triaTaula(int index);
    void RefrescaHistoric();
    void mostraLlista(Llista l);
    void ajustaColumnes(Llista l);
    void ordena(Llista l, int columna);
    void borra(Llista l);
    void monitoritza(bool activa);
    void surt();

    Sessio& s_;
    ConsultaHistoric consulta_;
    const bool potEscriure_;

    QGroupBox* frameTaula_ = nullptr;
    QGroupBox* frameDates_ = nullptr;
    QGroupBox* frameFiltres_ = nullptr;
    QGroupBox* frames_[2] = {};
    QComboBox* taules_ = nullptr;
    QComboBox* claus_ = nullptr;
    QLabel* lblFields_[2] = {};
    QPushButton* cmbMonitoritzar_[2] = {};
    CampData* mtxtFields_[2] = {};
    QTableView* grd_[2] = {};
    BoundRowSet* llistes_[2] = {};
};
