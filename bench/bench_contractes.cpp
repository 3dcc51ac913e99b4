// The contract window on synthetic offices: opening it on the type that has
// most of a hundred thousand contracts (its years, then the last year's
// headers bound to the header's boxes), choosing every year of the type, and
// moving through fifty thousand headers with the placement and the movements
// tabs shown in turn; saving new contracts among a hundred thousand headers,
// and the delete check of each contract.
#include "BaseDadesBench.h"
#include "BenchWidgets.h"
#include "OficinaBench.h"
#include "SessioBench.h"
#include "contracts/EsborratContracte.h"
#include "contracts/GravacioCapcalera.h"
#include "contracts/frmCapcalera.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"

#include <QAbstractButton>
#include <QComboBox>
#include <memory>

namespace {

constexpr int Moviments = 100;

struct Oficina {
    BaseDadesBench base;
    SessioBench entorn;
    QString tipus;
    QString error_;

    explicit Oficina(int contractes)
        : base(BaseDadesBench::escala({contractes, 50000}))
    {
        if (!base.ok()) {
            error_ = base.error();
            return;
        }
        if (!entorn.connecta(base, error_)) return;
        tipus = LlegeixBench(entorn.sessio.connexio(),
                             "SELECT Tipus FROM CapcaComu WHERE Tipus IS NOT NULL GROUP BY Tipus "
                             "ORDER BY COUNT(*) DESC, Tipus")
                    .toString();
        if (tipus.isEmpty()) error_ = "the office has no contract";
    }
    bool ok() const { return error_.isEmpty(); }
    QString error() const { return error_; }

    std::unique_ptr<frmCapcalera> finestra()
    {
        auto w = std::make_unique<frmCapcalera>(entorn.sessio);
        w->TipusContracte = tipus;
        w->show();
        return w;
    }
};

// The offices by their count of contracts.
constexpr int OficinaGran = 100000, OficinaMitjana = 50000;

void BM_CapcaleraObre(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>(OficinaGran);
    DOVREL_BENCH_REQUIRE(o, state);
    qint64 files = 0;
    for (auto _ : state)
        files = o.finestra()->datCapcaRS()->recordCount();
    if (files == 0) state.SkipWithError("the window showed no contract");
    comptaFiles(state, files);
}

// "Todos" in the year list, then the last year again.
void BM_CapcaleraTotsElsAnys(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>(OficinaGran);
    DOVREL_BENCH_REQUIRE(o, state);
    auto w = o.finestra();
    auto* anys = w->findChild<QComboBox*>("comboFields_1");
    const int darrer = anys->currentIndex();
    qint64 files = 0;
    for (auto _ : state) {
        anys->setCurrentIndex(0);
        files = w->datCapcaRS()->recordCount();
        anys->setCurrentIndex(darrer);
        files += w->datCapcaRS()->recordCount();
    }
    comptaFiles(state, files);
}

// A hundred moves over every header, the placement tab shown for the first
// half and the movements tab for the second: each move reads the tab's rows.
void BM_CapcaleraRecorre(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>(OficinaMitjana);
    DOVREL_BENCH_REQUIRE(o, state);
    auto w = o.finestra();
    w->findChild<QComboBox*>("comboFields_0")->setCurrentIndex(0);
    w->findChild<QComboBox*>("comboFields_1")->setCurrentIndex(0);
    RowSet& capcaleres = *w->datCapcaRS();
    RowSet& colocacio = w->fitxa().detall(Detall::Colocacio);
    RowSet& moviments = w->fitxa().detall(Detall::Moviments);
    qint64 files = 0;
    for (auto _ : state) {
        files = 0;
        capcaleres.moveFirst();
        for (const auto& [boto, detall] :
             {std::pair{"optFields_3", &colocacio}, std::pair{"optFields_6", &moviments}}) {
            w->findChild<QAbstractButton*>(boto)->click();
            for (int i = 0; i < Moviments / 2; ++i) {
                capcaleres.move(capcaleres.recordCount() / Moviments);
                files += 1 + detall->recordCount();
            }
        }
    }
    if (capcaleres.recordCount() < 40000) state.SkipWithError("the window lists too few headers");
    comptaFiles(state, files);
    state.counters["capcaleres"] = double(capcaleres.recordCount());
}

// A private copy of the office for the save, with the codes of one of its
// headers to type into the new ones.
struct OficinaCopia {
    BaseDadesBench base{BaseDadesBench::escala({100000, 50000}), BaseDadesBench::Acces::Copia};
    SessioBench entorn{Dialegs::Si};
    EntradaCapcalera entrada;
    QString tipus;
    QString error_;

    OficinaCopia()
    {
        if (!base.ok()) {
            error_ = base.error();
            return;
        }
        if (!entorn.connecta(base, error_)) return;
        RowSet model(entorn.sessio.connexio(),
                     "SELECT Tipus, CodiOrigen, CodiRam, CodiCedent, CodiMoneda, CodiGestor"
                     " FROM CapcaComu WHERE CodiGestor IS NOT NULL ORDER BY CodiRisc");
        if (!model.obre() || !model.teFila()) {
            error_ = "the office has no header to copy: " + model.error();
            return;
        }
        const auto text = [&](const char* camp) { return model.valor(camp).toString(); };
        tipus = text("Tipus");
        entrada = {.origen = text("CodiOrigen"),
                   .ram = text("CodiRam"),
                   .any = "2030",
                   .tram = "1",
                   .cedent = text("CodiCedent"),
                   .productor = {},
                   .moneda = text("CodiMoneda"),
                   .dataEfecte = "01/01/2030",
                   .dataVenciment = "31/12/2030",
                   .horaEfecte = "00:00",
                   .horaVenciment = "24:00",
                   .ordre = "50,0000",
                   .primaTotal = "1.000,00 €",
                   .capitalTotal = "0,00 €",
                   .gestor = text("CodiGestor"),
                   .clausulaPagament = "30"};
    }
    bool ok() const { return error_.isEmpty(); }
    QString error() const { return error_; }
};

// The header as the window writes it from the boxes that passed the checks.
bool escriuNova(RowSet& nou, const EntradaCapcalera& e, const QString& tipus,
                const RevisioCapcalera& r)
{
    bool ok = nou.addNew();
    const QList<QPair<const char*, QVariant>> valors{
        {"Tipus", tipus},
        {"CodiOrigen", e.origen},
        {"CodiRam", e.ram},
        {"CodiAny", e.any.toInt()},
        {"Tram", e.tram.toInt()},
        {"CodiCedent", e.cedent},
        {"CodiMoneda", e.moneda},
        {"CodiGestor", e.gestor.toInt()},
        {"DataEfecte", QDate(2030, 1, 1)},
        {"DataVenciment", QDate(2030, 12, 31)},
        {"HoraEfecte", e.horaEfecte},
        {"HoraVenciment", e.horaVenciment},
        {"Ordre", 50},
        {"PrimaTotal", 1000},
        {"CapitalTotal", 0},
        {"ClausulaPagament", 30},
    };
    for (const auto& [camp, valor] : valors)
        ok = ok && nou.setValor(camp, valor);
    for (const auto& [camp, valor] : r.noms)
        ok = ok && nou.setValor(camp, valor);
    return ok;
}

// The save of a new contract: the checks' look-ups, the lowest free risk
// number, the duplicate-code probe and the audited store, one transaction each.
void BM_CapcaleraNova(benchmark::State& state)
{
    OficinaCopia& o = OficinaCompartida<OficinaCopia>();
    DOVREL_BENCH_REQUIRE(o, state);
    Connexio& c = o.entorn.sessio.connexio();
    const GravacioCapcalera gravacio(c);
    RowSet nou(c, "SELECT * FROM CapcaComu WHERE Codi = ?", {QString()});
    if (!nou.obre()) return state.SkipWithError(qPrintable(nou.error()));
    for (auto _ : state) {
        const Result<RevisioCapcalera> r = gravacio.revisa(o.entrada);
        if (!r || !r->errors.isEmpty() || !escriuNova(nou, o.entrada, o.tipus, *r))
            return state.SkipWithError("the header did not pass the checks");
        Transaccio t(c);
        Notices avisos;
        const Result<QString> codi = gravacio.numera(nou, true, avisos);
        Result<> desat =
            codi ? GravaAmbHistoric(o.entorn.sessio, nou, "CapcaComu") : Result<>(codi.failure());
        if (desat) desat = t.confirma();
        if (!desat)
            return state.SkipWithError(qPrintable("the save failed: " + desat.failure().message()));
    }
    comptaFiles(state, 1);
}

// The eleven counts of the delete check, for a thousand contracts in turn.
void BM_CapcaleraComprovaEsborrat(benchmark::State& state)
{
    constexpr int Contractes = 1000;
    Oficina& o = OficinaCompartida<Oficina>(OficinaGran);
    DOVREL_BENCH_REQUIRE(o, state);
    Connexio& c = o.entorn.sessio.connexio();
    QStringList codis;
    RowSet capcaleres(c,
                      QString("SELECT Codi FROM CapcaComu ORDER BY Codi LIMIT %1").arg(Contractes));
    if (!capcaleres.obre()) return state.SkipWithError(qPrintable(capcaleres.error()));
    for (capcaleres.moveFirst(); capcaleres.teFila(); capcaleres.moveNext())
        codis << capcaleres.valor("Codi").toString();
    qint64 files = 0;
    for (auto _ : state) {
        for (const QString& codi : std::as_const(codis)) {
            const Result<QStringList> relacions = RelacionsContracte(c, codi);
            if (!relacions) return state.SkipWithError(qPrintable(relacions.failure().message()));
        }
        files = codis.size();
    }
    comptaFiles(state, files);
}

} // namespace

BENCHMARK(BM_CapcaleraNova)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CapcaleraComprovaEsborrat)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CapcaleraRecorre)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CapcaleraObre)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CapcaleraTotsElsAnys)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return executaBenchmarksWidgets(argc, argv);
}
