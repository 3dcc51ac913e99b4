// Two pieces of heavy work that had no benchmark: the renewal copy of
// contracts with their placement and related rows, on a copy of the synthetic
// office, and the statement of a list over a large result (the bordereau list,
// a join of every bordereau with its lines) read into a row set, at the
// standard office and at ten times its size.
#include "BaseDadesBench.h"
#include "Terra.h"
#include "app/Llista.h"
#include "contracts/Renovacio.h"
#include "db/RowSet.h"

namespace {

constexpr int Renovacions = 200;

// Renews one contract after another; the rows copied are the header and the
// rows of its related tables.
void BM_RenovaContractes(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BaseDadesBench base(BaseDadesBench::escala({}), BaseDadesBench::Acces::Copia);
        DOVREL_BENCH_REQUIRE(base, state);
        RowSet capcalera(base.connexio(), "SELECT * FROM CapcaComu ORDER BY Codi");
        if (!capcalera.obre()) {
            state.SkipWithError(qPrintable(capcalera.error()));
            return;
        }
        const qint64 abans =
            LlegeixBench(base.connexio(), "SELECT COUNT(*) FROM ColocacioComu").toLongLong();
        state.ResumeTiming();
        // The office holds renewals of its own: those contracts are passed.
        int fetes = 0;
        for (int i = 0; fetes < Renovacions && i < capcalera.recordCount(); ++i) {
            capcalera.setPosicio(i);
            const Result<QString> copia = DuplicaContracte(capcalera, true);
            if (copia)
                ++fetes;
            else if (copia.failure().text() != "Este contrato ya está renovado")
                return state.SkipWithError(
                    qPrintable("renewal refused: " + copia.failure().message()));
        }
        state.PauseTiming();
        state.counters["linies"] = double(
            LlegeixBench(base.connexio(), "SELECT COUNT(*) FROM ColocacioComu").toLongLong() -
            abans);
        state.ResumeTiming();
    }
    state.counters["contractes/s"] = benchmark::Counter(
        double(Renovacions) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The stored bordereau list, as the list window runs it, read whole.
void BM_ConsultaLlista(benchmark::State& state)
{
    const int vegades = int(state.range(0));
    BaseDadesBench base(BaseDadesBench::escalaVegades(vegades));
    DOVREL_BENCH_REQUIRE(base, state);
    qint64 files = 0;
    for (auto _ : state) {
        Llista llista;
        if (!llista.llegeix(base.connexio(), "Border", {"idBorder"})) {
            state.SkipWithError("no list Border");
            return;
        }
        RowSet rs(base.connexio(), llista.consultaOrdenada({}));
        if (!rs.obre()) {
            state.SkipWithError(qPrintable(rs.error()));
            return;
        }
        files = rs.recordCount();
    }
    comptaFiles(state, files);
}

} // namespace

BENCHMARK(BM_RenovaContractes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ConsultaLlista)
    ->Apply(CasosX1X10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
