// The contract window on synthetic offices: opening it on the type that has
// most of a hundred thousand contracts (its years, then the last year's
// headers bound to the header's boxes), choosing every year of the type, and
// moving through fifty thousand headers with the placement and the movements
// tabs shown in turn.
#include "BaseDadesBench.h"
#include "BenchWidgets.h"
#include "SessioBench.h"
#include "contracts/frmCapcalera.h"
#include "db/RowSet.h"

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
        tipus = entorn.sessio.connexio()
                    .valor("SELECT Tipus FROM CapcaComu WHERE Tipus IS NOT NULL GROUP BY Tipus "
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

std::unique_ptr<Oficina> oficina_;
std::unique_ptr<Oficina> oficinaMitjana_;

Oficina& oficina()
{
    if (!oficina_) oficina_ = std::make_unique<Oficina>(100000);
    return *oficina_;
}

Oficina& oficinaMitjana()
{
    if (!oficinaMitjana_) oficinaMitjana_ = std::make_unique<Oficina>(50000);
    return *oficinaMitjana_;
}

void BM_CapcaleraObre(benchmark::State& state)
{
    Oficina& o = oficina();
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
    Oficina& o = oficina();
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
    Oficina& o = oficinaMitjana();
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

} // namespace

BENCHMARK(BM_CapcaleraRecorre)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CapcaleraObre)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CapcaleraTotsElsAnys)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return executaBenchmarksWidgets(argc, argv, [] {
        oficina_.reset();
        oficinaMitjana_.reset();
    });
}
