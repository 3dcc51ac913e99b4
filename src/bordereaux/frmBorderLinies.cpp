// What the bordereau window does with the lines of the bordereau being
// modified: marks, verification, deletion, the double click on a line, and
// finalising.
#include "bordereaux/AccionsLinies.h"
#include "bordereaux/FinalitzacioBorder.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/ModelLinies.h"
#include "frmBorder.h"
#include "platform/Dialegs.h"

#include <QPushButton>

namespace {

constexpr int ColumnaNumero = 6; // "Nº": marks a line, or un-verifies it

const QString PreguntaEsborrar =
    QStringLiteral("¿Seguro que quieres borrar todos los movimientos de bordereaux marcados?");
const QString PreguntaFinalitzar =
    QStringLiteral("Recuerde que después de realizar esta operación ya no podrá modificar el "
                   "bordereau.\n¿Seguro que quiere finalizar el bordereau?");

} // namespace

void frmBorder::connectaAccionsLinies()
{
    accions_ = new AccionsLinies(
        *this,
        {ui_.linies.graella, ui_.linies.cmbSelTots0, ui_.linies.cmbSelCap0, ui_.linies.cmbVerificar,
         ui_.linies.cmbBorrarAux0},
        {Area::Borderos, ColumnaNumero, PreguntaEsborrar},
        [this] { return fitxa_.liniesCapcalera(); },
        [this] { diuSiFalla(fitxa_.llegeixLinies()); });
    connect(ui_.linies.cmbFinalitzar, &QPushButton::clicked, this, &frmBorder::Finalitza);
}

void frmBorder::mostraFallida(const Failure& f)
{
    sessio().dialegs.error(f.message());
}

void frmBorder::Finalitza()
{
    const ModelLinies& linies = *ui_.linies.graella->model();
    if (linies.rowSet().recordCount() == 0) return;
    if (!linies.totesVerificades()) {
        sessio().dialegs.error(MissatgeNoVerificades);
        return;
    }
    if (teCanvis()) {
        sessio().dialegs.error("Antes de finalizar ha de grabar los cambios del bordereau.");
        return;
    }
    if (!sessio().dialegs.pregunta(PreguntaFinalitzar, Dialegs::No) || !accions_->potCanviar())
        return;
    const Result<Finalitzacio> feta = FinalitzaBorder(sessio(), fitxa_.idBorder());
    if (!feta) {
        mostraFallida(feta.failure());
        return;
    }
    switch (feta.value()) {
    case Finalitzacio::NoVerificades:
        sessio().dialegs.error(MissatgeNoVerificades);
        return;
    case Finalitzacio::SenseLinies:
        return;
    case Finalitzacio::JaFinalitzat:
        sessio().dialegs.error(MissatgeJaFinalitzat);
        break;
    case Finalitzacio::Feta:
        break;
    }
    // Back to browsing, the header and its lines read again: nothing is left
    // to do on a closed bordereau.
    FinestraLinies::onSortir();
    diuSiFalla(fitxa_.llegeixLinies());
}
