// The bordereau window on the synthetic office with fifty thousand bordereaux
// more: opening it (the year list, then the last year's headers) and changing
// the year list from one year to every year and back.
#include "BenchWidgets.h"
#include "OficinaBench.h"
#include "bordereaux/frmBorder.h"
#include "db/InsercioMassiva.h"
#include "db/RowSet.h"
#include "foundation/Registres.h"

#include <QComboBox>
#include <QDate>

namespace {

constexpr int Borders = 50000;
constexpr int Anys = 25; // 2000 to 2024, two thousand bordereaux each
constexpr int PrimerId = 10000000;

struct Oficina : OficinaBench {
    Oficina()
        : OficinaBench(BaseDadesBench::escala({}))
    {
        prepara([this] { return afegeixBorders(); });
    }

    // One in four finalised, so that "Modificables" leaves some out.
    bool afegeixBorders()
    {
        InsercioMassiva ins(base.connexio(), "Borders",
                            {"idBorder", "CodiCedent", "NomCedent", "CodiDovrel", "NomDovrel",
                             "CodiBordero", "DataBorder", "TipusBorder", "Tipus", "CodiRam",
                             "ClausulaPagament", "Modificable", "Finalitzat"});
        for (int i = 0; i < Borders; ++i) {
            const int any = 2000 + i % Anys;
            const int mes = 1 + (i / Anys) % 12;
            const bool finalitzat = i % 4 == 0;
            if (!ins.afegeix({PrimerId + i, "99999", "CEDENTE", "", " ",
                              QString("%1/%2").arg(any).arg(mes), QDate(any, mes, 28), "P", "FQS",
                              "INC", 30, finalitzat ? 0 : 1, finalitzat ? 1 : 0}))
                break;
        }
        const Result<> escrit = ins.buida();
        if (!escrit) error_ = escrit.failure().message();
        return escrit.ok();
    }
};

// The window made and shown on the last year's open bordereaux.
void BM_BorderObre(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>();
    DOVREL_BENCH_REQUIRE(o, state);
    qint64 files = 0;
    for (auto _ : state) {
        frmBorder w(o.entorn.sessio);
        files = w.datBorderRS()->recordCount();
    }
    if (files == 0) state.SkipWithError("the window showed no bordereau");
    comptaFiles(state, files);
}

// Every year, then the last one again: the headers read twice.
void BM_BorderCanviaAny(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>();
    DOVREL_BENCH_REQUIRE(o, state);
    frmBorder w(o.entorn.sessio);
    auto* anys = w.findChild<QComboBox*>("comboFields_2");
    const int darrer = anys->currentIndex();
    qint64 files = 0;
    for (auto _ : state) {
        anys->setCurrentIndex(0);
        files = w.datBorderRS()->recordCount();
        anys->setCurrentIndex(darrer);
        files += w.datBorderRS()->recordCount();
    }
    if (files < Borders * 3 / 4) state.SkipWithError("every year did not show every open one");
    comptaFiles(state, files);
    const Result<qint64> borders =
        ValorEnterSQL(o.entorn.sessio.connexio(), "SELECT COUNT(*) FROM Borders");
    if (!borders) return state.SkipWithError(qPrintable(borders.failure().message()));
    state.counters["borders"] = double(*borders);
}

} // namespace

BENCHMARK(BM_BorderObre)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BorderCanviaAny)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return executaBenchmarksWidgets(argc, argv);
}
