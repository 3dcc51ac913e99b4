#include "bordereaux/AccionsLinies.h"

#include "app/FinestraManteniment.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/ModelLinies.h"
#include "bordereaux/RecollidaLinies.h"
#include "db/RowSet.h"
#include "foundation/Numeros.h"
#include "foundation/SessioDialegs.h"
#include "platform/Dialegs.h"
#include "platform/Regional.h"

#include <QPushButton>

AccionsLinies::AccionsLinies(FinestraManteniment& finestra, const Controls& controls, Forma forma,
                             std::function<LiniesCapcalera()> linies,
                             std::function<void()> recarrega)
    : QObject(&finestra)
    , finestra_(finestra)
    , sessio_(finestra.sessio())
    , graella_(controls.graella)
    , forma_(std::move(forma))
    , linies_(std::move(linies))
    , recarrega_(std::move(recarrega))
{
    if (controls.selTots)
        connect(controls.selTots, &QPushButton::clicked, this, [this] { marcaTotes(true); });
    if (controls.selCap)
        connect(controls.selCap, &QPushButton::clicked, this, [this] { marcaTotes(false); });
    connect(controls.verificar, &QPushButton::clicked, this, &AccionsLinies::verifica);
    connect(controls.esborrar, &QPushButton::clicked, this, &AccionsLinies::esborra);
    connect(graella_, &GraellaLinies::dobleClic, this, &AccionsLinies::dobleClic);
}

ModelLinies* AccionsLinies::model() const
{
    return graella_->model();
}

bool AccionsLinies::potCanviar()
{
    return finestra_.mode() == ModeModificar && model() && ComprovaEscriure(sessio_, forma_.area);
}

void AccionsLinies::mostra(const Failure& f)
{
    sessio_.dialegs.error(f.message());
}

void AccionsLinies::marcaTotes(bool marca)
{
    if (potCanviar()) model()->marcaTotes(marca);
}

// A line the engine refuses is told and the others are verified; the reload
// shows "V" on them and clears every mark.
void AccionsLinies::verifica()
{
    if (!potCanviar()) return;
    const Result<QList<LiniaFallida>> fallides =
        VerificaLinies(sessio_, linies_(), model()->marcades());
    if (!fallides)
        mostra(fallides.failure());
    else
        for (const LiniaFallida& f : fallides.value())
            mostra(f.error);
    recarrega_();
}

void AccionsLinies::esborra()
{
    if (!potCanviar() || !sessio_.dialegs.pregunta(forma_.preguntaEsborrar, Dialegs::No)) return;
    if (Result<> r = EsborraLinies(sessio_.connexio(), linies_(), model()->marcades()); !r)
        mostra(r.failure());
    recarrega_();
}

namespace {

// The answer as it is taken; nothing for one that changes nothing, and a
// refused one told.
template <class T>
std::optional<T> respostaPresa(Dialegs& d, const Result<std::optional<T>>& resposta)
{
    if (resposta) return *resposta;
    d.error(resposta.failure().message());
    return std::nullopt;
}

} // namespace

void AccionsLinies::dobleClic(int fila, int columna)
{
    if (finestra_.navegant() || !model() || !model()->esLinia(fila)) return;
    if (columna == forma_.columnaNumero) {
        if (!model()->verificada(fila)) {
            model()->commutaMarca(fila);
            return;
        }
        if (!potCanviar()) return;
        const Result<> r = CanviaLinia(sessio_, linies_(), model()->idMED(fila),
                                       [](RowSet& l) { return l.setValors({{"Verificat", 0}}); });
        if (!r) mostra(r.failure());
        recarregaLinia(fila);
        return;
    }
    const TaulaLinies& taula = *linies_().taula;
    if (const RebutEditable* rebut = taula.rebut(columna)) canviaRebut(fila, *rebut);
    if (const TaxaEditable* taxa = taula.taxa(columna)) canviaTaxa(fila, *taxa);
}

std::optional<QString> AccionsLinies::demana(int fila, const char* pregunta,
                                             const QString& perDefecte)
{
    if (model()->verificada(fila)) {
        sessio_.dialegs.error("No se puede modificar una fila ya marcada como verificada");
        return std::nullopt;
    }
    if (!potCanviar()) return std::nullopt;
    const std::optional<QString> resposta =
        sessio_.dialegs.entrada(QString::fromUtf8(pregunta), "Dovrel", perDefecte);
    // The default accepted as shown keeps the value to its last decimal.
    if (!resposta || *resposta == perDefecte) return std::nullopt;
    return resposta;
}

// The amount the company states for the line, typed over the one it holds.
void AccionsLinies::canviaRebut(int fila, const RebutEditable& rebut)
{
    const RowSet& linies = model()->rowSet();
    const Result<Import> actual = LlegeixImport(linies.valorA(fila, linies.indexCamp(rebut.camp)));
    if (!actual) return mostra(actual.failure());
    const std::optional<QString> resposta = demana(fila, rebut.pregunta, actual->formata("0.00"));
    const std::optional<Import> valor =
        resposta ? respostaPresa(sessio_.dialegs, RespostaImport(*resposta)) : std::nullopt;
    if (!valor) return;
    const Result<> r = CanviaRebut(sessio_, linies_(), model()->idMED(fila), rebut, *valor);
    if (!r) mostra(r.failure());
    recarregaLinia(fila);
}

// The percentage is offered as the number it is, with a decimal comma.
void AccionsLinies::canviaTaxa(int fila, const TaxaEditable& taxa)
{
    const RowSet& linies = model()->rowSet();
    const double actual = linies.valorA(fila, linies.indexCamp(taxa.camp)).toDouble();
    const std::optional<QString> resposta =
        demana(fila, taxa.pregunta, FormataNumero(actual, "0.####"));
    const std::optional<double> valor =
        resposta ? respostaPresa(sessio_.dialegs, RespostaPercentatge(*resposta)) : std::nullopt;
    if (!valor) return;
    const Result<> r = CanviaTaxa(sessio_, linies_(), model()->idMED(fila), taxa, *valor);
    if (!r) mostra(r.failure());
    recarregaLinia(fila);
}

// After one line changed, the lines are read again with their totals, the
// grid keeping its place and the marks of the other lines: the line changed
// is shown afresh, unmarked, so that the next "V" does not verify an amount
// the user has just changed without marking it again.
void AccionsLinies::recarregaLinia(int fila)
{
    QVariantList marcades = model()->marcades();
    marcades.removeAll(model()->idMED(fila));
    recarrega_();
    if (model()) model()->marca(marcades);
}
