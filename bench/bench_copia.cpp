// The backup copy of a synthetic office of about a million rows into a new
// SQLite file, from the engine of the run.
#include "BaseDadesBench.h"
#include "foundation/CopiaSeguretat.h"

#include <QTemporaryDir>

namespace {

// About six rows an economic movement over all the tables.
Escala escala()
{
    return BaseDadesBench::escala({6000, 170000, 1});
}

qint64 filesTotals(Connexio& c)
{
    qint64 n = 0;
    for (const QString& taula : c.taules())
        if (!taula.startsWith("sqlite_"))
            n += c.valor("SELECT COUNT(*) FROM " + c.dialecte().NomCampSQL(taula)).toLongLong();
    return n;
}

void BM_CopiaSeguretat(benchmark::State& state)
{
    BaseDadesBench base(escala());
    DOVREL_BENCH_REQUIRE(base, state);
    const qint64 files = filesTotals(base.connexio());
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
