// The selection of breakdown rows by settlement status, as the filter windows
// run it: one status on one side, or a range on each side, over offices of a
// hundred thousand and a million breakdown rows.
//
// With ExportaMovimentsBench.cpp, in bench/CMakeLists.txt:
//   dovrel_add_bench(bench_moviments EstatLiquidacioBench.cpp ExportaMovimentsBench.cpp)
//   target_link_libraries(bench_moviments PRIVATE dovrel_foundation)
#include "BaseDadesBench.h"
#include "Tramitacio.h"
#include "foundation/EstatLiquidacio.h"
#include "platform/Rellotge.h"

namespace {

// About two breakdown rows a movement.
Escala escala(qint64 files)
{
    return BaseDadesBench::escala({int(files / 50), int(files / 2 + files / 100), 1});
}

QString condicions(const Dialecte& d, const Rellotge& r, bool rangs)
{
    if (!rangs) return CondicioEstats(d, r, true, "Emes", "Emes");
    return CondicioEstats(d, r, true, "Reclamat", "VencutReclamat") +
           CondicioEstats(d, r, false, "Emes", "LiquidatParcial");
}

void BM_CondicioEstats(benchmark::State& state)
{
    const qint64 files = state.range(0);
    BaseDadesBench base(escala(files));
    DOVREL_BENCH_REQUIRE(base, state);
    // The day the synthetic office stands on, when every status occurs.
    const QDate tall = QDate::fromJulianDay(Tramitacio::dataTall());
    const RellotgeFix rellotge(QDateTime(tall, QTime(9, 0)));
    Connexio& c = base.connexio();
    const QString sql = "SELECT COUNT(*) FROM MovimentsEconomics MEC, "
                        "MovimentsEconomicsDesglos MED, CapcaComu Cap WHERE MEC.Codi=Cap.Codi "
                        "AND MEC.Codi=MED.Codi AND MEC.NumMoviment=MED.NumMoviment "
                        "AND MED.idMED <= ?" +
                        condicions(c.dialecte(), rellotge, state.range(1) != 0);
    for (auto _ : state) {
        const QVariant n = c.valor(sql, {files});
        if (!n.isValid()) {
            state.SkipWithError(qPrintable(c.lastError()));
            break;
        }
        benchmark::DoNotOptimize(n);
    }
    comptaFiles(state, files);
}

} // namespace

BENCHMARK(BM_CondicioEstats)
    ->ArgNames({"files", "rangs"})
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
