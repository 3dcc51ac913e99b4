// Sub-agent commissions on an office whose sub-agent earns on ten thousand
// settled shares (and on ten times as many): every share gathered into a new
// settlement, beside its floor, one INSERT … SELECT writing the same lines
// from the candidates' query; and a settlement of two thousand lines verified at once with one
// line's commission edited, beside its floor, one UPDATE a line.
#include "BenchWidgets.h"
#include "OficinaBench.h"
#include "Terra.h"
#include "bordereaux/CanviLinies.h"
#include "db/InsercioMassiva.h"
#include "foundation/FiltreSeleccio.h"
#include "settlements/LiniesSubAgent.h"
#include "settlements/RecollidaSubAgent.h"

#include <QDate>
#include <QSqlQuery>

namespace {

constexpr int Candidats = 10000;
constexpr int LiniesVerificades = 2000;
const QString Contracte = "MAD-01/0000001/24/01-FQS";

struct Oficina : OficinaBench {
    const int candidats;
    int darrerApunt = 1;

    explicit Oficina(int vegades)
        : candidats(Candidats * vegades)
    {
        prepara([this] { return afegeixComissions(); });
    }

    // One contract naming sub-agent 7 (12,5 % of the office's commission,
    // 15 % withheld); every share on one finalised bordereau and settled by
    // the finalised company entry 2/1.
    bool afegeixComissions()
    {
        for (const char* sql :
             {"INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) VALUES "
              "('00001', 'C', 'Cedente', 'CEDENTE')",
              "INSERT INTO Bancs (Codi, Nom) VALUES (1, 'Caja'), (2, 'Banco')",
              "INSERT INTO SubAgents (CodiSubAgent, NomBreu, IRPF) VALUES (7, 'SIETE', 15)",
              "INSERT INTO CapcaComu (Codi, Tipus, CodiCedent) VALUES "
              "('MAD-01/0000001/24/01-FQS', 'FQS', '00001')",
              "INSERT INTO SubAgentsComu (Codi, CodiSubAgent, TipusComisio, PercentComisio) "
              "VALUES ('MAD-01/0000001/24/01-FQS', 7, 0, 12.5)",
              "INSERT INTO Borders (idBorder, CodiCedent, CodiDovrel, CodiBordero, DataBorder, "
              "TipusBorder, Tipus, Modificable, Finalitzat) VALUES "
              "(1, '00001', ' ', '2024/1', '2024-12-31', 'P', 'FQS', 0, 1)",
              "INSERT INTO MovimentsFinancers (CodiBanc, NumApunt, DataApunt, TipusCia, CodiCia, "
              "Finalitzat) VALUES (2, 1, '2024-12-31', 'C', '00001', 1)",
              "INSERT INTO MovimentsFinancers (CodiBanc, NumApunt, DataApunt, TipusCia, CodiCia, "
              "Finalitzat) VALUES (1, 1, '2024-12-31', 'S', '7', 0)"})
            if (!executa(sql)) return false;
        Connexio& c = base.connexio();
        InsercioMassiva moviments(c, "MovimentsEconomics",
                                  {"Codi", "NumMoviment", "idMEC", "CodiCedent", "CodiDovrel",
                                   "Anulat", "EsLiquida", "ComisioSubAgent", "DataInicial",
                                   "ImportTotal", "Concepte"});
        InsercioMassiva desglos(c, "MovimentsEconomicsDesglos",
                                {"idMED", "Codi", "NumMoviment", "CodiReasseguradora",
                                 "NomReasseguradora", "CodiDovrel", "ImportMov"});
        InsercioMassiva border(c, "BordersMoviments", {"idBorder", "idMED", "Verificat"});
        InsercioMassiva companyia(c, "MovimentsFinancersDetall",
                                  {"CodiBanc", "NumApunt", "idMED", "PagamentCobrament",
                                   "TipusCia", "CodiCia", "Verificat", "Import", "Corretatge"});
        InsercioMassiva subAgent(c, "MovimentsFinancersDetallSubAgent",
                                 {"CodiBanc", "NumApunt", "idMED", "CodiSubAgent", "Comissio",
                                  "ComissioPendent", "PercentIRPF", "ImportIRPF", "Verificat"});
        for (int i = 1; i <= candidats; ++i) {
            const double import = 1000.0 + i % 900;
            if (!afegeix(moviments, {Contracte, i, i, "00001", " ", 0, 1, 1,
                                     QDate(2024, 1 + i % 12, 1), 5000 + i, "Prima"}) ||
                !afegeix(desglos, {i, Contracte, i, "00003", "REASEG", " ", import}) ||
                !afegeix(border, {1, i, 1}) ||
                !afegeix(companyia, {2, 1, i, "C", "C", "00001", 1, import, 20.0 + i % 90}) ||
                (i <= LiniesVerificades &&
                 !afegeix(subAgent, {1, 1, i, 7, 25.0, 25.0, 15.0, 3.75, 0})))
                return false;
        }
        return acaba({&moviments, &desglos, &border, &companyia, &subAgent});
    }

    // A new open settlement of sub-agent 7 in account 1, added on the
    // office's own connection, not the session's. On SQLite the journal is
    // then copied into the database, so that a run pays for no pages an
    // earlier run wrote.
    LiquidacioSubAgentRecollida nouApunt()
    {
        ++darrerApunt;
        executa("INSERT INTO MovimentsFinancers (CodiBanc, NumApunt, DataApunt, TipusCia, CodiCia, "
                "Finalitzat) VALUES (1, ?, '2024-12-31', 'S', '7', 0)",
                {darrerApunt});
        if (base.connexio().motor() == Motor::SQLite)
            executa("PRAGMA wal_checkpoint(TRUNCATE)");
        return {1, darrerApunt, 7};
    }
};

FiltreSeleccio filtreComissions()
{
    FiltreSeleccio f;
    f.FiltreTipusContracte = TotsElsTipus;
    f.FiltreCostatCedent = true;
    return f;
}

// Every candidate of the settlement written as its line by one statement,
// the commission and withholding computed by it.
bool insercioComissions(Sessio& s, const LiquidacioSubAgentRecollida& l, const FiltreSeleccio& f,
                        QString& error)
{
    Connexio& c = s.connexio();
    const Sentencia candidats = ConsultaCandidatsSubAgent(c.dialecte(), s.rellotge, 7, f);
    const QString comissio = "(K.Corretatge * K.PercentComisio / 100)";
    return EscriuEnTransaccio(
        c,
        "INSERT INTO MovimentsFinancersDetallSubAgent (CodiBanc, NumApunt, idMED, "
        "CodiSubAgent, ImportPrima, Corretatge, Comissio, ComissioOriginal, "
        "ComissioPendent, ComissioDiferencia, Verificat, PercentIRPF, ImportIRPF) "
        "SELECT ?, ?, K.idMED, K.CodiSubAgent, K.Import, K.Corretatge, " +
            comissio + ", " + comissio + ", " + comissio + ", 0, 0, K.IRPF, " + comissio +
            " * K.IRPF / 100 FROM (" + candidats.sql + ") K",
        QVariantList{l.CodiBanc, l.NumApunt} + candidats.valors, error);
}

// A new settlement of the office, every share gathered into it in one
// transaction; `desades`, the lines it wrote. The settlement is added as the
// run is made, just before it runs: the session's page cache is then as cold
// for the floor as for the work, as it is when another person has just written.
Terra::Feina recull(Oficina& o, const FiltreSeleccio& f, qint64& desades)
{
    return [&o, &f, &desades, l = o.nouApunt()](QString& e) {
        const Result<RecollidaFeta> feta = RecullLiniesSubAgent(o.sessio(), l, f);
        if (!feta) e = feta.failure().message();
        desades = feta ? feta.value().desades : 0;
        return bool(feta);
    };
}

// The floor: another new settlement of the office, filled by one statement.
Terra::Feina omple(Oficina& o, const FiltreSeleccio& f)
{
    return [&o, &f, l = o.nouApunt()](QString& e) {
        return insercioComissions(o.sessio(), l, f, e);
    };
}

void BM_RecullLiniesSubAgent(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>(int(state.range(0)));
    DOVREL_BENCH_REQUIRE(o, state);
    Oficina* estandard = OficinaEstandard<Oficina>(state, 1);
    if (estandard) DOVREL_BENCH_REQUIRE(*estandard, state);
    const FiltreSeleccio f = filtreComissions();
    Terra terra(state);
    qint64 files = 0, filesEstandard = 0;
    for (auto _ : state) {
        const bool ok = terra.obra(recull(o, f, files)) &&
                        (!estandard || (terra.referencia(recull(*estandard, f, filesEstandard)) &&
                                        terra.corre(omple(*estandard, f)))) &&
                        terra.terra(omple(o, f));
        if (!ok) return;
    }
    if (files != o.candidats) state.SkipWithError("not every candidate was gathered");
    terra.informa(files, 2.0);
    ObjectiuCreixement(state);
}

// One UPDATE a line, in one transaction, then the one line's commission.
bool actualitzaLinies(Connexio& c, const QVariantList& idMEDs, QString& error)
{
    return Fet(EnTransaccio(
                   c,
                   [&]() -> Result<> {
                       for (const QVariant& id : idMEDs)
                           if (Result<> fet =
                                   c.escriu("UPDATE MovimentsFinancersDetallSubAgent SET "
                                            "Verificat = 1 WHERE CodiBanc = 1 AND NumApunt = 1 "
                                            "AND idMED = ? AND CodiSubAgent = 7",
                                            {id});
                               !fet)
                               return fet;
                       return c.escriu("UPDATE MovimentsFinancersDetallSubAgent SET Comissio = 30, "
                                       "ComissioDiferencia = 5 WHERE CodiBanc = 1 AND NumApunt = 1 "
                                       "AND idMED = 1 AND CodiSubAgent = 7");
                   }),
               error);
}

// Settlement 1/1's lines all verified, as the button V does with every
// line marked, and one line's commission stated; the floor writes the
// same rows by plain statements.
void BM_VerificaLiniesSubAgent(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>(1);
    DOVREL_BENCH_REQUIRE(o, state);
    Connexio& c = o.sessio().connexio();
    QVariantList idMEDs;
    for (int i = 1; i <= LiniesVerificades; ++i)
        idMEDs << i;
    const LiniesCapcalera linies = LiniesSubAgent(1, 1, 7);
    const RebutEditable& comissio = TaulaLiquidacionsSubAgents().rebuts.first();
    Terra terra(state);
    for (auto _ : state) {
        if (const Result<> fet =
                c.escriu("UPDATE MovimentsFinancersDetallSubAgent SET Verificat = 0");
            !fet) {
            state.SkipWithError(qPrintable(fet.failure().message()));
            return;
        }
        const bool ok = terra.obra([&](QString& e) {
            const Result<> editada =
                CanviaRebut(o.sessio(), linies, 2, comissio, Import::deDouble(30).value());
            const auto fallides = VerificaLinies(o.sessio(), linies, idMEDs);
            if (!editada) e = editada.failure().message();
            if (!fallides) e = fallides.failure().message();
            if (fallides && !fallides.value().isEmpty()) e = "a line was not verified";
            return e.isEmpty();
        }) && terra.terra([&](QString& e) { return actualitzaLinies(c, idMEDs, e); });
        if (!ok) return;
    }
    terra.informa(LiniesVerificades, 3.0);
}

} // namespace

BENCHMARK(BM_RecullLiniesSubAgent)
    ->Apply(CasosX1X10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);
BENCHMARK(BM_VerificaLiniesSubAgent)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

int main(int argc, char** argv)
{
    return executaBenchmarksWidgets(argc, argv);
}
