#pragma once

#include "app/Finestres.h"
#include "contracts/FitxaContracte.h"

#include <QList>

class frmCapcalera;

// What the contract window's detail tabs do with their rows: each tab's add
// and delete buttons, a double click on a row, the marks of the movements
// grid and the sub-agents button. The editors are opened by their openings,
// made from the contract's stored row, and run modally on the tab's own row
// set, so that what they save shows in the grid at once. The window wires its
// controls to these steps and checks, before an add or a delete, that the
// user may write.
class AccionsDetalls {
public:
    explicit AccionsDetalls(frmCapcalera& finestra);

    // The add and delete buttons of a tab, while the contract is modified.
    void afegeix(Detall d);
    void esborra(Detall d);
    // A double click on a row of a bound grid: the row in its editor, in
    // consult mode while the window browses and modify mode while it edits;
    // a clause opens its annex.
    void obre(Detall d);
    // The current clause's annex file, in the desktop's program for it;
    // nothing when the clause has none or the file is missing.
    void obreAnnex();

    // The movements row set follows the grid's current row.
    void seguixGraella();
    // Column 0 while editing toggles the row's mark; elsewhere the movement opens.
    void dobleClicMoviment(int fila, int columna);
    // Marks or unmarks every movement of the grid.
    void marcaMoviments(bool marca);
    // Copies the current movement with its breakdown and opens the copy in
    // the movement editor.
    void duplicaMoviment();

    // The contract's sub-agents; while editing the "Subagentes" marker
    // follows what they were left with.
    void obreSubAgents();

private:
    int modeEditor() const;
    RowSet& files(Detall d) const;
    QString codi() const;
    const RowSet& capcalera() const;
    QString text(int caixa) const;
    void obreColocacio(int mode, double percentatgeLinia);
    void obreMoviment(int mode);
    void obreEditor(Detall d, int mode);
    void afegeixClausula();
    void esborraColocacio();
    void esborraMoviments();
    void esborraClausula();
    void esborraFitxer();
    QList<qint64> movimentsMarcats() const;

    frmCapcalera& w_;
};
