// The settlement side's reading and writing: a company's balance summary
// over 200 balance groups with their bordereaux and settlement lines, and the
// settlement workbook of an entry of 2,000 lines (each further line a row
// inserted above the totals).
#include "OficinaBench.h"
#include "db/InsercioMassiva.h"
#include "settlements/DocumentsLiquidacio.h"
#include "settlements/SaldoCompanyia.h"

#include <QDate>
#include <QTemporaryDir>

namespace {

constexpr int Grups = 200;
constexpr int LiniesGrup = 5;
constexpr int LiniesApunt = 2000;

QString ram(int grup)
{
    return QString("%1").arg(grup, 3, 10, QChar('0'));
}

QString contracte(int grup)
{
    return QString("MAD-01/%1/24/01-FQS").arg(grup, 7, 10, QChar('0'));
}

struct Oficina : OficinaBench {
    QTemporaryDir documents;

    Oficina()
        : OficinaBench(Dialegs::Si)
    {
        entorn.sessio.CamiPrograma = DOVREL_SOURCE_DIR;
        entorn.sessio.config.DocBase = documents.path() + "/";
        prepara([this] { return omple(); });
    }

    // The cedent 00001 with a balance group per branch: two balance records,
    // a bordereau of premiums and one of claims, and the shares of five
    // movements settled in the finalised entry 1 of the account 1, which the
    // workbook lists with as many more.
    bool omple()
    {
        Connexio& c = base.connexio();
        for (const char* sql :
             {"INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) "
              "VALUES ('00001', 'C', 'Cedente', 'CEDENTE')",
              "INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) "
              "VALUES ('00003', 'R', 'Reaseguros', 'REASEG')",
              "INSERT INTO Bancs (Codi, Nom) VALUES (1, 'Caja')",
              "INSERT INTO MovimentsFinancers (CodiBanc, NumApunt, DataApunt, TipusCia, CodiCia, "
              "NomCia, TipusLiquidacio, Finalitzat) VALUES (1, 1, '2024-06-01', 'C', '00001', "
              "'CEDENTE', 0, 1)"})
            if (!executa(sql)) return false;
        InsercioMassiva rams(c, "Rams", {"CodiRam", "NomRam"});
        InsercioMassiva contractes(c, "CapcaComu", {"Codi", "Tipus", "CodiRam", "CodiCedent"});
        InsercioMassiva saldos(c, "SaldosFinancers",
                               {"CodiCedent", "CodiDovrel", "Tipus", "CodiRam", "CodiCia",
                                "CodiCia2", "DataSaldo", "SaldoFinancerFinal"});
        InsercioMassiva borders(c, "Borders",
                                {"idBorder", "CodiCedent", "CodiDovrel", "TipusBorder", "Tipus",
                                 "CodiRam", "DataBorder", "ImportBorder", "RetencioCedent"});
        for (int g = 1; g <= Grups; ++g) {
            if (!afegeix(rams, {ram(g), "Ramo " + ram(g)}) ||
                !afegeix(contractes, {contracte(g), "FQS", ram(g), "00001"}) ||
                !afegeix(saldos,
                         {"00001", "", "FQS", ram(g), "00001", "", QDate(2023, 12, 31), 500}) ||
                !afegeix(saldos,
                         {"00001", "", "FQS", ram(g), "00001", "", QDate(2024, 3, 31), 1000}) ||
                !afegeix(borders,
                         {2 * g, "00001", "", "P", "FQS", ram(g), QDate(2024, 4, 1), 300, 30}) ||
                !afegeix(borders,
                         {2 * g + 1, "00001", " ", "S", "FQS", ram(g), QDate(2024, 4, 1), 50, 0}))
                return false;
        }
        if (!acaba({&rams, &contractes, &saldos, &borders})) return false;
        return ompleLinies(c);
    }

    bool ompleLinies(Connexio& c)
    {
        InsercioMassiva moviments(c, "MovimentsEconomics",
                                  {"Codi", "NumMoviment", "idMEC", "CodiCedent", "CodiDovrel",
                                   "DataInicial", "DataFinal", "Referencia", "Observacions"});
        InsercioMassiva desglos(
            c, "MovimentsEconomicsDesglos",
            {"idMED", "Codi", "NumMoviment", "CodiReasseguradora", "CodiDovrel", "ImportMov"});
        InsercioMassiva linies(c, "MovimentsFinancersDetall",
                               {"CodiBanc", "NumApunt", "idMED", "TipusCia", "CodiCia", "Import",
                                "Retencio", "Corretatge"});
        for (int i = 1; i <= LiniesApunt; ++i) {
            // The first lines fall in the balance groups, five to a group.
            const int g = i <= Grups * LiniesGrup ? (i - 1) / LiniesGrup + 1 : Grups;
            const double import = 100.0 + i % 900;
            if (!afegeix(moviments, {contracte(g), i, i, "00001", " ", QDate(2024, 1, 1),
                                     QDate(2024, 12, 31), QString("POL-%1").arg(i), "Prima"}) ||
                !afegeix(desglos, {i, contracte(g), i, "00003", " ", import}) ||
                !afegeix(linies, {1, 1, i, "C", "00001", import, 10.25, 5.5}))
                return false;
        }
        if (!acaba({&moviments, &desglos, &linies})) return false;
        // A database in use has its planner statistics; one just filled has none yet.
        return c.motor() != Motor::PostgreSQL || executa("ANALYZE");
    }
};

// Rows read: per group its latest record, its two bordereaux and its lines.
void BM_SaldoCompanyia(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>();
    DOVREL_BENCH_REQUIRE(o, state);
    for (auto _ : state) {
        const Result<SaldoCompanyia> saldo =
            CalculaSaldoCompanyia(o.entorn.sessio.connexio(), "00001", "C");
        if (!saldo) {
            state.SkipWithError(qPrintable(saldo.failure().message()));
            return;
        }
        benchmark::DoNotOptimize(saldo->final());
    }
    comptaFiles(state, Grups * (1 + 2 + LiniesGrup));
}

void BM_FullLiquidacio(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>();
    DOVREL_BENCH_REQUIRE(o, state);
    // Each round replaces the workbook of the round before.
    const Asks reemplaca = [](const Question&) { return true; };
    for (auto _ : state) {
        const DocumentsFets fet = GeneraFullLiquidacio(o.entorn.sessio, 1, 1, reemplaca);
        if (fet.escrits().isEmpty()) {
            state.SkipWithError(fet.fallits().isEmpty()
                                    ? "the workbook was not written"
                                    : qPrintable(fet.fallits().constFirst().motiu));
            return;
        }
    }
    comptaFiles(state, LiniesApunt);
}

} // namespace

BENCHMARK(BM_SaldoCompanyia)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullLiquidacio)->Unit(benchmark::kMillisecond)->UseRealTime();
