// The contract window's files tab: the linked files' actions and the mail folder.
#include "frmCapcalera.h"

#include "contracts/CarpetaCorreu.h"
#include "contracts/FitxersEnllacats.h"
#include "foundation/BoundRowSet.h"

#include <QPushButton>

void frmCapcalera::connectaFitxers()
{
    RowSet& files = fitxa_.detall(Detall::Fitxers);
    for (BoundRowSet* entrada : boundRows()) {
        if (&entrada->rows() != &files) continue;
        entrada->marksLines();
        for (int i = 0; i < 4; ++i)
            connect(ui_.cmbEspFit[i], &QPushButton::clicked, this,
                    [this, entrada, i] { accioFitxers(*entrada, i); });
    }
    connect(ui_.cmbOutlook[0], &QPushButton::clicked, this, &frmCapcalera::assignaCarpetaCorreu);
    connect(ui_.cmbOutlook[1], &QPushButton::clicked, this, &frmCapcalera::obreCarpetaCorreu);
}

void frmCapcalera::accioFitxers(BoundRowSet& fitxers, int boto)
{
    FitxersEnllacats(sessio(), fitxers.rows(), "LlistaFitxers", codi())
        .premBoto(boto, fitxers.marked());
}

// The folder is written into the row being edited: the contract's save
// stores it, leaving the edit drops it.
void frmCapcalera::assignaCarpetaCorreu()
{
    RowSet* capcalera = dades();
    if (!capcalera || navegant()) return;
    if (const std::optional<bool> enllacada = AssignaCarpetaCorreu(sessio(), *capcalera))
        ui_.cmbOutlook[1]->setEnabled(*enllacada);
}

void frmCapcalera::obreCarpetaCorreu()
{
    if (RowSet* capcalera = dades()) ObreCarpetaCorreu(sessio(), *capcalera);
}
