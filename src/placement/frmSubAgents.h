#pragma once

#include "placement/SubAgentsComu.h"

#include <QDialog>
#include <memory>

class BoundRowSet;
class QTableView;
class QToolButton;
class RowSet;
class Sessio;

// The sub-agents of a contract ("SubAgentes del contrato", `frmSubAgents`) or
// of one placement line ("SubAgentes de la colocación", `frmSubAgentsColoc`):
// the list of the parent's rows, where the user adds, opens and deletes them.
// Every row is saved and deleted at once with its history; closing writes
// nothing. The opener sets the members before showing it modally; the
// contract window opens it by its opening (OberturaSubAgents).
class frmSubAgents : public QDialog {
    Q_OBJECT
public:
    // `colocacio`: the sub-agents of a placement line.
    frmSubAgents(Sessio& sessio, bool colocacio, QWidget* parent = nullptr);
    ~frmSubAgents() override;

    // 2 lets the user add and delete rows; any other value only consults.
    int TipusTreball = 3;
    QString CodiContracte;
    // The line's reinsurer and intermediary; "" for none. A contract's list
    // does not read them.
    QString CodiReas;
    QString CodiDovrel;

    RowSet* datSubAgentsRS() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    PareSubAgents pare() const;
    void carrega();
    void obreEditor(int mode);
    void afegeix();
    void obre();
    void esborra();

    Sessio& sessio_;
    const bool colocacio_;
    QTableView* grdSubAgents_;
    QToolButton* cmbAfegirAux_;
    QToolButton* cmbBorrarAux_;
    BoundRowSet* files_ = nullptr;
};
