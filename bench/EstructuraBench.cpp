// The structure phase of the upgrade over a synthetic office of about two
// million rows: every key taken off and built again, the columns compared.
#include "BaseDadesBench.h"
#include "db/Esquema.h"
#include "platform/Rellotge.h"
#include "upgrade/ActualitzacioEstructura.h"
#include "upgrade/LogActualitzacio.h"

#include <QTemporaryDir>

namespace {

// About six rows an economic movement over all the tables.
Escala escala()
{
    return BaseDadesBench::escala({12000, 340000, 1});
}

void BM_ActualitzaEstructura(benchmark::State& state)
{
    BaseDadesBench base(escala(), BaseDadesBench::Acces::Copia);
    DOVREL_BENCH_REQUIRE(base, state);
    Connexio& c = base.connexio();
    const qint64 files = FilesTotals(c);
    QTemporaryDir dir;
    RellotgeSistema rellotge;
    LogActualitzacio log(dir.filePath("ConversioA.log"), rellotge);
    log.crea();
    AvancEstructura avanc;
    for (auto _ : state) {
        const ResultatEstructura r = ActualitzaEstructura(c, Esquema::programa(), c, log, avanc);
        if (!r.ok || r.textCanvis() != "NINGUNO") {
            state.SkipWithError(qPrintable(r.ok ? r.textCanvis() : r.error));
            break;
        }
    }
    comptaFiles(state, files);
}

} // namespace

BENCHMARK(BM_ActualitzaEstructura)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
