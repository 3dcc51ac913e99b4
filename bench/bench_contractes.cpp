// The contract window on a synthetic office of a hundred thousand contracts:
// opening it on the type that has most (its years, then the last year's
// headers bound to the header's boxes), and choosing every year of the type.
#include "BaseDadesBench.h"
#include "BenchWidgets.h"
#include "SessioBench.h"
#include "contracts/frmCapcalera.h"
#include "db/RowSet.h"

#include <QComboBox>
#include <memory>

namespace {

constexpr int Contractes = 100000;

struct Oficina {
    BaseDadesBench base{BaseDadesBench::escala({Contractes, 50000})};
    SessioBench entorn;
    QString tipus;
    QString error_;

    Oficina()
    {
        if (!base.ok()) {
            error_ = base.error();
            return;
        }
        Result<std::unique_ptr<Connexio>> c = Connexio::obre(base.parametres());
        if (!c) {
            error_ = c.failure().message();
            return;
        }
        entorn.sessio.ConnexioBD = std::move(c.value());
        entorn.sessio.AccessosPerfil = QString(13, 'E');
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

Oficina& oficina()
{
    if (!oficina_) oficina_ = std::make_unique<Oficina>();
    return *oficina_;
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

} // namespace

BENCHMARK(BM_CapcaleraObre)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CapcaleraTotsElsAnys)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return executaBenchmarksWidgets(argc, argv, [] { oficina_.reset(); });
}
