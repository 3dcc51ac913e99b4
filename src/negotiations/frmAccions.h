#pragma once

#include "negotiations/AgendaAccions.h"
#include "negotiations/FormulariAgenda.h"

#include <QHash>
#include <QWidget>

class QLineEdit;
class Sessio;

// The actions agenda: the contract actions, the office's own among them,
// filtered by manager, contract, kind, state and dates and sorted by any
// column (a double click on its heading; again, the other way). A double
// click on an action opens it in the action editor, which also adds one;
// an action is deleted with its history. One agenda serves the whole
// program: opened again, from the menu or from a contract, it comes forward
// and takes up the contract it is given.
class frmAccions : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString ContracteInicial MEMBER ContracteInicial)
public:
    explicit frmAccions(Sessio& sessio, QWidget* parent = nullptr);
    ~frmAccions() override;

    // The contract whose actions the agenda shows once it is next
    // activated; empty leaves the contract filter as it is. Emptied once
    // taken up.
    QString ContracteInicial;

    // Reads the actions again when the filter or the order changed.
    void RefrescaAccions();
    // The actions shown.
    RowSet& accions() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activa();
    FiltreAgenda filtre() const;
    bool pren(QLineEdit* caixa);
    void llista(int boto);
    void ordena(int columna);
    void obre();
    void afegeix();
    void esborra();
    void obreEditor(int mode);
    void tanca();

    Sessio& s_;
    FormulariAgenda ui_;
    AgendaAccions agenda_;
    QHash<QObject*, QString> recordats_;
};
