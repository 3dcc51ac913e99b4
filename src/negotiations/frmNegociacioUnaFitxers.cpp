// The negotiation window's files and mail folder.
#include "frmNegociacioUna.h"

#include "contracts/CarpetaCorreu.h"
#include "contracts/FitxersEnllacats.h"
#include "foundation/BoundRowSet.h"
#include "negotiations/FitxaNegociacio.h"

#include <QToolButton>

void frmNegociacioUna::connectaFitxers()
{
    for (int i = 0; i < 4; ++i)
        connect(ui_.cmbEspFit[i], &QToolButton::clicked, this, [this, i] { accioFitxers(i); });
    connect(ui_.cmbBorrarAux[8], &QToolButton::clicked, this, [this] { accioFitxers(4); });
    connect(ui_.cmbOutlook[0], &QToolButton::clicked, this, &frmNegociacioUna::assignaCarpeta);
    connect(ui_.cmbOutlook[1], &QToolButton::clicked, this,
            [this] { ObreCarpetaCorreu(sessio(), fitxa_->capcalera()); });
}

// The four file buttons, and (4) the delete of an entry.
void frmNegociacioUna::accioFitxers(int boto)
{
    if (!fitxa_) return;
    FitxersEnllacats fitxers(sessio(), fitxa_->fitxers(), "NegociacionsFitxers", Codi);
    if (boto < 4)
        fitxers.premBoto(boto, fitxers_->marked());
    else
        fitxers.esborra();
}

// The folder goes into the record: its next save stores it, leaving the
// window drops it.
void frmNegociacioUna::assignaCarpeta()
{
    if (const std::optional<bool> enllacada = AssignaCarpetaCorreu(sessio(), fitxa_->capcalera()))
        ui_.cmbOutlook[1]->setEnabled(*enllacada);
}
