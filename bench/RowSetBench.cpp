// The client-side row set on the breakdown rows of the synthetic office:
// loading, filtering with a criteria text, and finding.
#include "BaseDadesBench.h"
#include "db/RowSet.h"

namespace {

constexpr int Files = 100000;
const QString Consulta = "SELECT * FROM MovimentsEconomicsDesglos WHERE idMED <= ?";

// The standard office: about a hundred thousand breakdown rows.
Escala escala()
{
    return BaseDadesBench::escala({});
}

std::unique_ptr<RowSet> obre(BaseDadesBench& base, benchmark::State& state)
{
    auto rs = std::make_unique<RowSet>(base.connexio(), Consulta, QVariantList{Files});
    if (rs->obre()) return rs;
    state.SkipWithError(qPrintable(rs->error()));
    return nullptr;
}

void BM_RowSetCarrega(benchmark::State& state)
{
    BaseDadesBench base(escala());
    DOVREL_BENCH_REQUIRE(base, state);
    qint64 files = 0;
    for (auto _ : state) {
        auto rs = obre(base, state);
        if (!rs) break;
        files = rs->recordCount();
    }
    comptaFiles(state, files);
}

void BM_RowSetFiltre(benchmark::State& state)
{
    BaseDadesBench base(escala());
    DOVREL_BENCH_REQUIRE(base, state);
    auto rs = obre(base, state);
    if (!rs) return;
    const qint64 files = rs->recordCount();
    for (auto _ : state) {
        if (!rs->setFiltre("ImportMov > 1000 AND (NomReasseguradora LIKE 'REAS*' OR "
                           "ImportMovCobrat <> 0) AND DataBordereaux Is Not Null")) {
            state.SkipWithError(qPrintable(rs->error()));
            break;
        }
        benchmark::DoNotOptimize(rs->recordCount());
    }
    comptaFiles(state, files);
}

// A find that meets its row at the end has looked at every row.
void BM_RowSetCerca(benchmark::State& state)
{
    BaseDadesBench base(escala());
    DOVREL_BENCH_REQUIRE(base, state);
    auto rs = obre(base, state);
    if (!rs) return;
    const qint64 files = rs->recordCount();
    const QString criteri = QString("idMED = %1").arg(files);
    for (auto _ : state) {
        rs->moveFirst();
        if (!rs->cerca(criteri)) {
            state.SkipWithError("the last row was not found");
            break;
        }
    }
    comptaFiles(state, files);
}

} // namespace

BENCHMARK(BM_RowSetCarrega)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RowSetFiltre)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RowSetCerca)->Unit(benchmark::kMillisecond)->UseRealTime();
