// The listing of a hundred thousand breakdown rows to a workbook: the query,
// the 32 cells of each row with both statuses, and the saved file.
// Built with EstatLiquidacioBench.cpp (see there for the CMake lines).
#include "BaseDadesBench.h"
#include "Tramitacio.h"
#include "db/RowSet.h"
#include "foundation/ExportaMoviments.h"
#include "platform/office/XlsxWorkbook.h"

namespace {

constexpr int Files = 100000;

void BM_ExportaMoviments(benchmark::State& state)
{
    BaseDadesBench base(BaseDadesBench::escala({2000, Files / 2 + 1000, 1}));
    DOVREL_BENCH_REQUIRE(base, state);
    const QDate avui = QDate::fromJulianDay(Tramitacio::dataTall());
    const QString sql = ConsultaExportacioMoviments(base.connexio().dialecte()) +
                        " And MED.idMED <= ? Order By MED.idMED";
    QTemporaryDir dir;
    qint64 files = 0;
    for (auto _ : state) {
        RowSet moviments(base.connexio(), sql, {Files});
        XlsxWorkbook llibre;
        if (!moviments.obre()) {
            state.SkipWithError(qPrintable(moviments.error()));
            break;
        }
        files = EscriuMoviments(moviments, true, avui, *llibre.sheet(0));
        if (!llibre.saveAs(dir.filePath("moviments.xlsx"))) {
            state.SkipWithError(qPrintable(llibre.errorString()));
            break;
        }
    }
    comptaFiles(state, files);
}

} // namespace

BENCHMARK(BM_ExportaMoviments)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
