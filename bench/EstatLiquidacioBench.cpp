// The selection of breakdown rows by settlement status, as the filter windows
// run it: one status on one side, or a range on each side, over offices of a
// hundred thousand and a million breakdown rows, beside its floor: the same
// join counted without the status condition.
//
// With ExportaMovimentsBench.cpp, in bench/CMakeLists.txt:
//   dovrel_add_bench(bench_moviments EstatLiquidacioBench.cpp ExportaMovimentsBench.cpp)
//   target_link_libraries(bench_moviments PRIVATE dovrel_foundation)
#include "BaseDadesBench.h"
#include "Terra.h"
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
    const QString join = "SELECT COUNT(*) FROM MovimentsEconomics MEC, "
                         "MovimentsEconomicsDesglos MED, CapcaComu Cap WHERE MEC.Codi=Cap.Codi "
                         "AND MEC.Codi=MED.Codi AND MEC.NumMoviment=MED.NumMoviment "
                         "AND MED.idMED <= ?";
    const QString sql = join + condicions(c.dialecte(), rellotge, state.range(1) != 0);
    const auto compta = [&](const QString& sentencia) {
        return [&c, &sentencia, files](QString& error) {
            const Result<std::optional<QVariant>> n = c.cerca(sentencia, {files});
            benchmark::DoNotOptimize(n);
            return Fet(n ? Result<>() : Result<>(n.failure()), error);
        };
    };
    // The million rows run once or twice, the work first: read untimed first,
    // work and floor find the same pages cached, and the ratio is the
    // condition's, not the work's cold first read.
    QString error;
    if (!compta(sql)(error) || !compta(join)(error))
        return state.SkipWithError(qPrintable(error));
    Terra terra(state);
    for (auto _ : state)
        if (!terra.obra(compta(sql)) || !terra.terra(compta(join))) break;
    // The goal is set on the million rows; the hundred thousand show the small office.
    terra.informa(files, files >= 1000000 ? 1.2 : 0);
}

} // namespace

BENCHMARK(BM_CondicioEstats)
    ->ArgNames({"files", "rangs"})
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3); // the million rows a few times, not once
