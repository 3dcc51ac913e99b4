// What the bordereau window does with the lines of the bordereau being
// modified: marks, verification, deletion, the double click on a line, and
// finalising.
#include "bordereaux/CanviLinies.h"
#include "bordereaux/FinalitzacioBorder.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/ModelLinies.h"
#include "bordereaux/RecollidaLinies.h"
#include "frmBorder.h"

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
    connect(ui_.cmbSelTots0, &QPushButton::clicked, this, [this] { marcaTotes(true); });
    connect(ui_.cmbSelCap0, &QPushButton::clicked, this, [this] { marcaTotes(false); });
    connect(ui_.cmbVerificar, &QPushButton::clicked, this, &frmBorder::VerificaMarcades);
    connect(ui_.cmbBorrarAux0, &QPushButton::clicked, this, &frmBorder::EsborraMarcades);
    connect(ui_.grdMovis, &GraellaLinies::dobleClic, this, &frmBorder::dobleClic);
    connect(ui_.cmbFinalitzar, &QPushButton::clicked, this, &frmBorder::Finalitza);
}

void frmBorder::mostraFallida(const Failure& f)
{
    sessio().dialegs.error(f.message());
}

// Lines change only while the bordereau is being modified, by a user who may.
bool frmBorder::potCanviarLinies()
{
    return mode() == ModeModificar && linies_ && potEscriure();
}

void frmBorder::marcaTotes(bool marca)
{
    if (potCanviarLinies()) linies_->marcaTotes(marca);
}

void frmBorder::VerificaMarcades()
{
    if (!potCanviarLinies()) return;
    const Result<QList<LiniaFallida>> fallides =
        VerificaLinies(sessio(), idBorderActual(), linies_->marcades());
    if (!fallides)
        mostraFallida(fallides.failure());
    else
        for (const LiniaFallida& f : fallides.value())
            mostraFallida(f.error);
    CarregaLinies(idBorderActual());
}

void frmBorder::EsborraMarcades()
{
    if (!potCanviarLinies() || !sessio().dialegs.pregunta(PreguntaEsborrar, Dialegs::No)) return;
    if (Result<> r = EsborraLinies(sessio().connexio(), idBorderActual(), linies_->marcades()); !r)
        mostraFallida(r.failure());
    CarregaLinies(idBorderActual());
}

void frmBorder::dobleClic(int fila, int columna)
{
    if (navegant() || !linies_ || !linies_->esLinia(fila)) return;
    if (columna == ColumnaNumero) {
        if (!linies_->verificada(fila)) {
            linies_->commutaMarca(fila);
            return;
        }
        if (!potCanviarLinies()) return;
        const Result<> r = CanviaLinia(sessio(), idBorderActual(), linies_->idMED(fila),
                                       [](RowSet& l) { l.setValor("Verificat", 0); });
        if (!r) mostraFallida(r.failure());
        recarregaLinia();
        return;
    }
    if (RebutDeColumna(columna)) canviaRebut(fila, columna);
}

// The amount the cedent states for the line, typed over the one it holds.
void frmBorder::canviaRebut(int fila, int columna)
{
    if (linies_->verificada(fila)) {
        sessio().dialegs.error("No se puede modificar una fila ya marcada como verificada");
        return;
    }
    if (!potCanviarLinies()) return;
    const RebutEditable& rebut = *RebutDeColumna(columna);
    const RowSet& linies = linies_->rowSet();
    const Import actual =
        Import::deValor(linies.valorA(fila, linies.indexCamp(rebut.camp))).value_or(Import());
    const QString perDefecte = actual.formata("0.00");
    const std::optional<QString> resposta =
        sessio().dialegs.entrada(QString::fromUtf8(rebut.pregunta), "Dovrel", perDefecte);
    // The default accepted as shown keeps the amount to its last decimal.
    if (!resposta || *resposta == perDefecte) return;
    const std::optional<Import> valor = LlegeixResposta(*resposta);
    if (!valor) return;
    const Result<> r = CanviaRebut(sessio(), idBorderActual(), linies_->idMED(fila), rebut, *valor);
    if (!r) mostraFallida(r.failure());
    recarregaLinia();
}

// After one line changed, the lines are read again with their totals, the
// grid keeping its place and the user's marks.
void frmBorder::recarregaLinia()
{
    const QVariantList marcades = linies_->marcades();
    CarregaLinies(idBorderActual());
    linies_->marca(marcades);
}

void frmBorder::Finalitza()
{
    if (!linies_ || linies_->rowSet().recordCount() == 0) return;
    for (int fila = 0; fila < linies_->rowSet().recordCount(); ++fila)
        if (!linies_->verificada(fila)) {
            sessio().dialegs.error(MissatgeNoVerificades);
            return;
        }
    if (teCanvis()) {
        sessio().dialegs.error("Antes de finalizar ha de grabar los cambios del bordereau.");
        return;
    }
    if (!sessio().dialegs.pregunta(PreguntaFinalitzar, Dialegs::No) || !potCanviarLinies()) return;
    const Result<Finalitzacio> feta = FinalitzaBorder(sessio(), idBorderActual());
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
    FinestraManteniment::onSortir();
}
