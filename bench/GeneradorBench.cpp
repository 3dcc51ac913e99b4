// The generator itself: how fast it writes an office on the engine.
#include "BaseDadesBench.h"
#include "Generador.h"

namespace {

void BM_GeneraOficina(benchmark::State& state)
{
    const Escala escala = BaseDadesBench::escala({200, 5000, 1});
    qint64 files = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto base = std::make_unique<BaseDadesBench>();
        if (!base->ok()) {
            state.SkipWithError(qPrintable(base->error()));
            break;
        }
        state.ResumeTiming();
        Generador g(base->connexio());
        QString error;
        if (!g.genera(escala, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        files = g.totalFiles();
        state.PauseTiming();
        base.reset(); // dropping a server database is no part of the work
        state.ResumeTiming();
    }
    comptaFiles(state, files);
}

} // namespace

BENCHMARK(BM_GeneraOficina)->Unit(benchmark::kMillisecond)->UseRealTime();
