// The backup copy of a synthetic office of about a million rows into a new
// SQLite file, from the engine of the run.
#include "BaseDadesBench.h"
#include "app/CopiaSeguretat.h"

#include <QTemporaryDir>

namespace {

// About six rows an economic movement over all the tables.
Escala escala()
{
    return BaseDadesBench::escala({6000, 170000, 1});
}

void BM_CopiaSeguretat(benchmark::State& state)
{
    BaseDadesBench base(escala());
    DOVREL_BENCH_REQUIRE(base, state);
    const qint64 files = FilesTotals(base.connexio());
    QTemporaryDir dir;
    for (auto _ : state) {
        if (const Result<> copia = CopiaBaseDades(base.connexio(), dir.filePath("copia.db"));
            !copia) {
            state.SkipWithError(qPrintable(copia.failure().message()));
            break;
        }
    }
    comptaFiles(state, files);
}

} // namespace

BENCHMARK(BM_CopiaSeguretat)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
