// The spreadsheet import of movements on a private copy of the synthetic
// office: a worksheet of five thousand rows into a contract of ten placement
// lines, fifty-five thousand rows written in one transaction.
#include "OficinaBench.h"
#include "moviments/ImportacioMoviments.h"
#include "platform/office/XlsxWorkbook.h"

namespace {

// Each imported row becomes one movement plus one breakdown row for each placement line, so an
// import writes 5000 * (1 + 10) = 55000 rows.
constexpr int Linies = 10;
constexpr int Files = 5000;
const QString Contracte = QStringLiteral("BENCH-IMPORTACIO");

struct Oficina : OficinaBench {
    QTemporaryDir dir;
    QString llibre;

    // Each step runs only if the one before it succeeded: the contract needs the prepared copy,
    // and the workbook is written only once the contract exists.
    Oficina()
        : OficinaBench(BaseDadesBench::escala({}))
    {
        if (!prepara()) return;
        if (Fet(creaContracte(), error_)) escriuLlibre();
    }
    Connexio& connexio() { return entorn.sessio.connexio(); }

    Result<> creaContracte()
    {
        // The type code 98 inserted here has to match TipusMoviment in definicio(), or the
        // imported rows would name a type this fixture did not create.
        return EscriuContracteMoviments(
            connexio(),
            {{"INSERT INTO CapcaComu (Codi, Tipus, CodiCedent) VALUES (?, 'FQS', 'C01')",
              {Contracte}},
             {"INSERT INTO TipusMovimentsEconomics (CodiTipus, Descripcio, Corretatge,"
              " TipusComunicacio) VALUES ('98', 'Prima importada', -1, 'P')",
              {}}},
            Contracte, Linies, [](int i) { return 5.0 + i; });
    }

    // Dates, a payment frequency, three amounts and three texts a row.
    void escriuLlibre()
    {
        XlsxWorkbook w;
        XlsxSheet* full = w.sheet(0).value();
        const QStringList formes{"A", "Mensual", "t", "U"};
        // r is the worksheet row itself. Row 1 stays empty and the data fills rows 2 to 5001,
        // which is exactly Files rows.
        for (int r = 2; r <= Files + 1; ++r) {
            const QDate inici = QDate(2024, 1, 1).addDays(r % 365);
            // The position in this list decides the column: fila[0] goes to column 1, so the order
            // has to follow the numbers in definicio(). Every seventh row has a negative total:
            // row 7 gets -8.75, row 8 gets 10.
            const QVariantList fila{inici,
                                    inici.addMonths(1),
                                    formes[r % formes.size()],
                                    r % 7 == 0 ? -r * 1.25 : r * 1.25,
                                    r * 100.0,
                                    r * 0.75,
                                    QString("POL-%1").arg(r),
                                    "Costes",
                                    QString("Fila %1 de la hoja").arg(r)};
            for (int c = 0; c < fila.size(); ++c)
                full->setValue(XlsxCellRef(r, c + 1), fila[c]);
        }
        llibre = dir.filePath("moviments.xlsx");
        if (const Result<> desat = w.saveAs(llibre); !desat) error_ = desat.failure().text();
    }

    Result<> buida()
    {
        return connexio().escriu("DELETE FROM MovimentsEconomics WHERE Codi = ?", {Contracte});
    }
};

DefinicioExcel definicio()
{
    DefinicioExcel d;
    d.ColumnaDataInicial = 1;
    d.ColumnaDataFinal = 2;
    d.ColumnaFormaPagament = 3;
    d.ColumnaImportTotal = 4;
    d.ColumnaSumaAssegurada = 5;
    d.ColumnaImportCarrecContracte = 6;
    d.ColumnaReferencia = 7;
    d.ColumnaConcepteCostos = 8;
    d.ColumnaObservacions = 9;
    d.TipusMoviment = 98;
    return d;
}

// Five thousand worksheet rows read, checked and written with their
// breakdown: rows per second are worksheet rows.
void BM_ImportaMoviments(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>();
    DOVREL_BENCH_REQUIRE(o, state);
    const DefinicioExcel d = definicio();
    for (auto _ : state) {
        state.PauseTiming();
        // The office is shared and keeps what the previous pass wrote, so the contract's movements
        // are deleted before each import, with the clock stopped. The result is checked only after
        // timing resumes.
        const Result<> buit = o.buida();
        state.ResumeTiming();
        if (!buit) {
            state.SkipWithError(qPrintable(buit.failure().message()));
            break;
        }
        const Result<int> fet =
            ImportacioMoviments(o.entorn.sessio, Contracte, 65).importa(d, o.llibre);
        // A partial import counts as a failure too, since the rate reported below assumes Files
        // rows in each pass.
        if (!fet || *fet != Files) {
            state.SkipWithError(fet ? "not every row imported"
                                    : qPrintable(fet.failure().message()));
            break;
        }
    }
    comptaFiles(state, Files);
}

} // namespace

// Wall-clock time also counts the waits on the database, which the CPU time of this thread would
// miss.
BENCHMARK(BM_ImportaMoviments)->Unit(benchmark::kMillisecond)->UseRealTime();
