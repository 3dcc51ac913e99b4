// The listing of a hundred thousand breakdown rows to a workbook: the query,
// the 32 cells of each row with both statuses, and the saved file.
// Built with EstatLiquidacioBench.cpp (see there for the CMake lines).
#include "BaseDadesBench.h"
#include "Tramitacio.h"
#include "db/RowSet.h"
#include "foundation/Registres.h"
#include "moviments/ExportaMoviments.h"
#include "moviments/ExportacioMoviments.h"
#include "platform/Rellotge.h"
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
        const Result<int> escrites =
            EscriuMoviments(moviments, true, avui, *llibre.sheet(0).value());
        if (!escrites) {
            state.SkipWithError(qPrintable(escrites.failure().message()));
            break;
        }
        files = *escrites;
        if (const Result<> desat = llibre.saveAs(dir.filePath("moviments.xlsx")); !desat) {
            state.SkipWithError(qPrintable(desat.failure().text()));
            break;
        }
    }
    comptaFiles(state, files);
}

// The export window's query over two hundred thousand breakdown rows: one
// cedent, "Emitidos" to "Liquidados" on its side and "Anulados" to
// "Liquidados parcialmente" on the reinsurers'; the rows it keeps are written.
void BM_ExportaMovimentsFiltrats(benchmark::State& state)
{
    constexpr int Desglossos = 200000;
    BaseDadesBench base(BaseDadesBench::escala({2000, Desglossos / 2 + 1000, 1}));
    DOVREL_BENCH_REQUIRE(base, state);
    Connexio& c = base.connexio();
    const QDate avui = QDate::fromJulianDay(Tramitacio::dataTall());
    RellotgeFix rellotge(QDateTime(avui, QTime(12, 0)));
    FiltresExportacio f;
    f.companyia = LlegeixBench(c, "SELECT MIN(CodiCedent) FROM MovimentsEconomics").toString();
    f.estats = {1, 6, 0, 5};
    qint64 files = 0;
    for (auto _ : state) {
        const Result<ConsultaExportacio> consulta = PreparaExportacio(c, rellotge, f);
        if (!consulta) {
            state.SkipWithError(qPrintable(consulta.failure().message()));
            break;
        }
        RowSet moviments(c, consulta->sentencia.sql, consulta->sentencia.valors);
        XlsxWorkbook llibre;
        if (!moviments.obre()) {
            state.SkipWithError(qPrintable(moviments.error()));
            break;
        }
        const Result<int> escrites =
            EscriuMoviments(moviments, consulta->costatCedent, avui, *llibre.sheet(0).value());
        if (!escrites) {
            state.SkipWithError(qPrintable(escrites.failure().message()));
            break;
        }
        files = *escrites;
    }
    if (files == 0) state.SkipWithError("the filters kept no row");
    comptaFiles(state, files);
    const Result<qint64> llegides =
        ValorEnterSQL(c, "SELECT COUNT(*) FROM MovimentsEconomicsDesglos");
    if (!llegides) return state.SkipWithError(qPrintable(llegides.failure().message()));
    state.counters["rows_read"] = double(*llegides);
}

} // namespace

BENCHMARK(BM_ExportaMovimentsFiltrats)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ExportaMoviments)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
