#pragma once

#include "upgrade/FasesActualitzacio.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// Phase 4 of an upgrade: takes over the template's definition rows when it
// is shown, naming each group and counting its rows, then waits for `Salida`.
// It cannot be closed while it works; a failure is shown and closes it.
class frmActualitzarDades : public QDialog {
    Q_OBJECT
public:
    explicit frmActualitzarDades(const ContextActualitzacio& c, QWidget* parent = nullptr);

    bool BuidaComuns = false;

    // Whether every group was taken over.
    bool correcte() const { return correcte_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void executa();
    void grup(const QString& etiqueta, int files);
    void fila(int fetes);

    ContextActualitzacio c_;
    bool iniciat_ = false;
    bool enMarxa_ = false;
    bool correcte_ = false;
    QLabel* lblTaula_;
    QProgressBar* pbSQL_;
    QPushButton* Salida_;
};
