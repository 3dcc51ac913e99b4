// The contract window's files tab: the linked files' actions and the mail folder.
#include "frmCapcalera.h"

#include "contracts/CarpetaCorreu.h"
#include "contracts/FitxersEnllacats.h"
#include "foundation/BoundRowSet.h"

#include <QPushButton>

namespace {

QVariant NullSiBuit(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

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
    FitxersEnllacats accions(sessio(), fitxers.rows(), "LlistaFitxers", codi());
    switch (boto) {
    case 0:
        return accions.obre();
    case 1:
        return accions.duplica();
    case 2:
        return accions.mou(fitxers.marked());
    default:
        return accions.envia(fitxers.marked());
    }
}

// The folder is written into the row being edited: the contract's save
// stores it, leaving the edit drops it.
void frmCapcalera::assignaCarpetaCorreu()
{
    RowSet* capcalera = dades();
    if (!capcalera || navegant()) return;
    QString carpeta, magatzem;
    if (!ObreCarpetaOutlook(sessio(), carpeta, magatzem, true)) return;
    capcalera->setValor("CarpetaOutlook1", NullSiBuit(carpeta));
    capcalera->setValor("CarpetaOutlook2", NullSiBuit(magatzem));
    ui_.cmbOutlook[1]->setEnabled(!carpeta.isEmpty());
}

void frmCapcalera::obreCarpetaCorreu()
{
    RowSet* capcalera = dades();
    if (!capcalera || !capcalera->teFila()) return;
    QString carpeta = capcalera->valor("CarpetaOutlook1").toString();
    QString magatzem = capcalera->valor("CarpetaOutlook2").toString();
    if (carpeta.isEmpty() || magatzem.isEmpty()) return;
    ObreCarpetaOutlook(sessio(), carpeta, magatzem, false);
}
