// A settlement entry of five thousand lines loaded into the settlement
// window's line grid, as each move to the entry and each reload does, and
// finalised.
#include "BenchWidgets.h"
#include "OficinaBench.h"
#include "db/InsercioMassiva.h"
#include "db/RowSet.h"
#include "settlements/FinalitzacioLiquidacio.h"
#include "settlements/frmCobraments.h"

#include <QDate>
#include <QSqlQuery>

namespace {

// Builds one settlement entry of five thousand lines and times two things over it: rereading its
// lines in an open settlement window, and finalising it. Both benchmarks take the same shared
// office, so each sees whatever state the other left. Loading needs just the row count, while
// finalising depends on the entry being open and its lines verified, and so reopens it before each
// round. The closing totals come from the stored lines themselves.
constexpr int Linies = 5000;
const QString Contracte = "MAD-01/0000001/24/01-FQS";

struct Oficina : OficinaBench {
    Oficina()
    {
        prepara([this] { return afegeixApunt(); });
    }

    // The entry 1 of the account 1, with the cedent's shares of one contract.
    bool afegeixApunt()
    {
        for (const char* sql :
             {"INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) "
              "VALUES ('00001', 'C', 'Cedente', 'CEDENTE')",
              "INSERT INTO Bancs (Codi, Nom) VALUES (1, 'Caja')",
              "INSERT INTO CapcaComu (Codi, Tipus, CodiCedent, NomCedent) "
              "VALUES ('MAD-01/0000001/24/01-FQS', 'FQS', '00001', 'CEDENTE')",
              "INSERT INTO MovimentsFinancers (CodiBanc, NumApunt, DataApunt, TipusCia, CodiCia, "
              "Finalitzat) VALUES (1, 1, '2024-06-01', 'C', '00001', 0)"})
            if (!executa(sql)) return false;
        Connexio& c = base.connexio();
        InsercioMassiva moviments(c, "MovimentsEconomics",
                                  {"Codi", "NumMoviment", "idMEC", "CodiCedent", "CodiDovrel",
                                   "DataInicial", "ImportTotal", "Concepte", "Referencia"});
        InsercioMassiva desglos(c, "MovimentsEconomicsDesglos",
                                {"idMED", "Codi", "NumMoviment", "CodiReasseguradora",
                                 "NomReasseguradora", "CodiDovrel", "ImportMov"});
        InsercioMassiva linies(c, "MovimentsFinancersDetall",
                               {"CodiBanc", "NumApunt", "idMED", "PagamentCobrament", "TipusCia",
                                "CodiCia", "Verificat", "ImpOriginal", "ImpPendent", "Import",
                                "ImpDiferencia", "RetOriginal", "RetPendent", "Retencio",
                                "RetDiferencia", "CorOriginal", "CorPendent", "Corretatge",
                                "CorDiferencia"});
        // The counter serves as NumMoviment, idMEC and idMED at once, so line i belongs to
        // breakdown row i and movement i. Changing one of the three inserts alone would break that
        // match.
        for (int i = 1; i <= Linies; ++i) {
            const double import = 100.0 + i % 900;
            const double pendent = i % 5 == 0 ? import - 1 : import;
            if (!afegeix(moviments, {Contracte, i, i, "00001", " ", QDate(2024, 1 + i % 12, 1),
                                     1000 + i, "Prima", QString("POL-%1").arg(i)}) ||
                !afegeix(desglos, {i, Contracte, i, "00003", "REASEG", " ", import}) ||
                !afegeix(linies, {1, 1, i, "C", "C", "00001", i % 2, import, pendent, import,
                                  import - pendent, 10.25, 10.25, 10.25, 0, 5.5, 5.5, 5.5, 0}))
                return false;
        }
        return acaba({&moviments, &desglos, &linies});
    }

    // The entry open again with every line verified, nothing posted.
    bool reobre()
    {
        // None of the updates has a WHERE clause, so a second entry added to this office would be
        // reopened too. Verifying matters on the first round as well, since only odd lines are
        // inserted with Verificat at 1.
        for (const char* sql :
             {"UPDATE MovimentsFinancers SET Finalitzat = 0",
              "UPDATE MovimentsFinancersDetall SET Verificat = 1",
              "UPDATE MovimentsEconomics SET Modificable = 1, Liquidat = 0, Cobrat = 0",
              "UPDATE MovimentsEconomicsDesglos SET ImportMovCobrat = 0, RetencioCedCobrada = 0"})
            if (!executa(sql)) return false;
        return true;
    }

    // The real totals the user types: the sums of the lines.
    TancamentLiquidacio tancament()
    {
        std::array<Import, 3> sumes;
        // The query takes every detail row, whichever its entry. With this data the sums are
        // 2,648,000 of Import, 51,250 of Retencio (5000 × 10.25) and 27,500 of Corretatge (5000 ×
        // 5.5).
        Necessari(base.connexio().recorre(
            "SELECT Import, Retencio, Corretatge FROM MovimentsFinancersDetall", {},
            [&](const QSqlQuery& q) -> Result<> {
                const Result<std::array<Import, 3>> imports =
                    LlegeixImports({q.value(0), q.value(1), q.value(2)});
                if (!imports) return imports.failure();
                for (std::size_t i = 0; i < sumes.size(); ++i)
                    sumes[i] += (*imports)[i];
                return {};
            }));
        return {1, 1, Standard, RegistresDeSumes(sumes[0], sumes[1], sumes[2], Standard), {}};
    }
};

// The lines of the entry shown read again in the grid's order with their net
// amounts, their totals summed, the grid showing them and the "Registros"
// sums written.
void BM_CarregaLiniesLiquidacio(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>();
    DOVREL_BENCH_REQUIRE(o, state);
    // Built once before the loop, so the time covers the reload and not the making of the window.
    frmCobraments finestra(o.sessio());
    qint64 files = 0;
    for (auto _ : state) {
        if (!finestra.datDetallRS()->requery()) {
            state.SkipWithError(qPrintable(finestra.datDetallRS()->error()));
            return;
        }
        files = finestra.datDetallRS()->recordCount();
    }
    if (files != Linies) state.SkipWithError("the grid did not show every line");
    comptaFiles(state, files);
}

// The entry's lines posted into their breakdown rows, their movements
// flagged and the entry closed, in one transaction.
void BM_FinalitzaLiquidacio(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>();
    DOVREL_BENCH_REQUIRE(o, state);
    // One reading serves all rounds, because reopening resets flags and posted amounts but leaves
    // the three summed columns alone.
    const TancamentLiquidacio t = o.tancament();
    for (auto _ : state) {
        state.PauseTiming();
        // A finalised entry has to be opened again before it can be finalised anew; this stays off
        // the clock. Timing resumes before the result is tested, so pause and resume stay paired
        // on the error path too.
        const bool obert = o.reobre();
        state.ResumeTiming();
        if (!obert) {
            state.SkipWithError(qPrintable(o.error()));
            return;
        }
        const Result<FinalitzacioLiquidacio> feta = FinalitzaLiquidacio(o.sessio(), t);
        // A call can fail outright or return a state other than Feta with its own message. Either
        // ends the run, as a round that closed nothing would be timed as a quick one.
        if (!feta || feta->estat != FinalitzacioLiquidacio::Feta) {
            state.SkipWithError(qPrintable(feta ? feta->missatge : feta.failure().message()));
            return;
        }
    }
    comptaFiles(state, Linies);
}

} // namespace

BENCHMARK(BM_CarregaLiniesLiquidacio)->Unit(benchmark::kMillisecond)->UseRealTime();
// The fixed count keeps the library from adding rounds to reach its minimum time, each with an
// untimed reopening.
BENCHMARK(BM_FinalitzaLiquidacio)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    return executaBenchmarksWidgets(argc, argv);
}
