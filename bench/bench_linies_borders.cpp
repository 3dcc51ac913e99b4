// A bordereau's lines on an office whose cedent has ten thousand movement
// shares outstanding: gathering all of them into a bordereau (and a hundred
// thousand on an office ten times as large), beside its floor, one INSERT …
// SELECT writing the same lines from the candidates' query; loading a
// bordereau of five thousand lines into the line grid, verifying five
// thousand marked lines, and finalising a bordereau of five thousand lines.
#include "BenchWidgets.h"
#include "OficinaBench.h"
#include "Terra.h"
#include "bordereaux/CanviLinies.h"
#include "bordereaux/FinalitzacioBorder.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/LiniesBorder.h"
#include "bordereaux/ModelLinies.h"
#include "bordereaux/RecollidaLinies.h"
#include "db/InsercioMassiva.h"
#include "db/RowSet.h"
#include "foundation/FiltreSeleccio.h"
#include "foundation/Registres.h"

#include <QDate>
#include <QSqlQuery>

namespace {

constexpr int Candidats = 10000;
constexpr int LiniesGraella = 5000;
constexpr int Contractes = 2; // the first holds the grid's five thousand
const QString Cedent = "99999";

QString contracte(int i)
{
    return QString("MAD-01/%1/24/01-FQS").arg(i, 7, 10, QChar('0'));
}

struct Oficina : OficinaBench {
    int darrerBorder = 0;
    int candidats;

    explicit Oficina(int vegades)
        : candidats(Candidats * vegades)
    {
        prepara([this] { return afegeixMoviments(); });
    }

    // Half the movements on each contract; each share partly posted.
    bool afegeixMoviments()
    {
        Connexio& c = base.connexio();
        for (const char* sql : {"INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) "
                                "VALUES ('99999', 'C', 'Cedente', 'CEDENTE')",
                                "INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) "
                                "VALUES ('00003', 'R', 'Reaseguros', 'REASEG')",
                                "INSERT INTO Rams (CodiRam, NomRam) VALUES ('INC', 'Incendios')"})
            if (!executa(sql)) return false;
        InsercioMassiva contractes(c, "CapcaComu", {"Codi", "Tipus", "CodiRam", "CodiCedent"});
        for (int i = 0; i < Contractes; ++i)
            if (!afegeix(contractes, {contracte(i), "FQS", "INC", Cedent})) return false;
        if (!acaba({&contractes})) return false;
        InsercioMassiva moviments(c, "MovimentsEconomics",
                                  {"Codi", "NumMoviment", "idMEC", "CodiCedent", "CodiDovrel",
                                   "TipusBorder", "CanviSigne", "Anulat", "DataInicial",
                                   "ImportTotal", "Concepte", "Modificable"});
        InsercioMassiva desglos(c, "MovimentsEconomicsDesglos",
                                {"idMED", "Codi", "NumMoviment", "CodiReasseguradora", "CodiDovrel",
                                 "NomReasseguradora", "ImportMov", "RetencioCed", "RetencioRea",
                                 "ImportMovBorder", "RetencioCedBorder", "RetencioReaBorder"});
        for (int i = 1; i <= candidats; ++i) {
            const QString codi = contracte(i <= LiniesGraella ? 0 : 1);
            if (!afegeix(moviments, {codi, i, i, Cedent, " ", "P", i % 7 == 0 ? 1 : 0, 0,
                                     QDate(2024, 1 + i % 12, 1), 1000 + i, "Prima", 1}) ||
                !afegeix(desglos, {i, codi, i, "00003", " ", "REASEG", 100.0 + i % 900,
                                   10.25 + i % 30, 20.5, i % 3 == 0 ? 50.0 : 0.0, 0, 0}))
                return false;
        }
        return acaba({&moviments, &desglos});
    }

    // A new premium bordereau of the cedent, FQS, branch INC.
    BorderRecollida nouBorder()
    {
        ++darrerBorder;
        executa("INSERT INTO Borders (idBorder, CodiCedent, CodiDovrel, CodiBordero, DataBorder, "
                "TipusBorder, Tipus, CodiRam, Modificable, Finalitzat) "
                "VALUES (?, ?, ' ', ?, ?, 'P', 'FQS', 'INC', 1, 0)",
                {darrerBorder, Cedent, QString("2024/%1").arg(darrerBorder), QDate(2024, 12, 31)});
        return {darrerBorder, "P", "FQS", "INC", Cedent, " "};
    }

    // The first contract's shares as outstanding as they were made, once a
    // bordereau has posted them.
    Result<> reobre()
    {
        Connexio& c = base.connexio();
        const Result<> fet =
            c.escriu("UPDATE MovimentsEconomicsDesglos SET ImportMovBorder = CASE WHEN "
                     "idMED % 3 = 0 THEN 50 ELSE 0 END, RetencioCedBorder = 0, "
                     "RetencioReaBorder = 0, DataBordereaux = NULL WHERE Codi = ?",
                     {contracte(0)});
        if (!fet) return fet;
        return c.escriu("UPDATE MovimentsEconomics SET Modificable = 1 WHERE Codi = ?",
                        {contracte(0)});
    }

    // A bordereau holding the five thousand lines of the first contract.
    std::optional<BorderRecollida> borderDeLaGraella()
    {
        const BorderRecollida b = nouBorder();
        FiltreSeleccio f;
        f.FiltreCodiContracte = contracte(0);
        const Result<RecollidaFeta> feta = RecullLinies(sessio(), b, f);
        if (!feta || feta.value().desades != LiniesGraella) return std::nullopt;
        return b;
    }
};

// Every candidate of the bordereau written as its line by one statement:
// the amounts signed and what remains to be posted, as gathering computes
// them.
bool insercioSeleccio(Connexio& c, const BorderRecollida& b, QString& error)
{
    const Sentencia candidats = ConsultaCandidats(c.dialecte(), b, FiltreSeleccio());
    const QString s = "CASE WHEN COALESCE(K.CanviSigne, 0) <> 0 THEN -1 ELSE 1 END";
    QStringList valors{"?", "K.idMED"};
    for (const auto& [import, posat] : {std::pair{"ImportMov", "ImportMovBorder"},
                                        {"RetencioCed", "RetencioCedBorder"},
                                        {"RetencioRea", "RetencioReaBorder"}}) {
        const QString pendent = QString("(%1) * (K.%2 - K.%3)").arg(s, import, posat);
        valors << QString("(%1) * K.%2").arg(s, import) << pendent << pendent << "0";
    }
    valors << "0" << QString("(%1) * K.ImportTotal").arg(s);
    return EscriuEnTransaccio(
        c,
        "INSERT INTO BordersMoviments (idBorder, idMED, IBOriginal, IBPendent, ImportBorder, "
        "IBDiferencia, RCOriginal, RCPendent, RetencioCedent, RCDiferencia, RROriginal, "
        "RRPendent, RetencioReasseguradora, RRDiferencia, Verificat, ImportTotal) SELECT " +
            valors.join(", ") + " FROM (" + candidats.sql + ") K",
        QVariantList{b.idBorder} + candidats.valors, error);
}

// Every outstanding share of the cedent gathered into a new bordereau, one
// transaction each time; the floor writes them into another.
void BM_RecullLinies(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>(int(state.range(0)));
    DOVREL_BENCH_REQUIRE(o, state);
    Terra terra(state);
    qint64 files = 0;
    for (auto _ : state) {
        const BorderRecollida b = o.nouBorder(), t = o.nouBorder();
        const bool ok = terra.obra([&](QString& e) {
            const Result<RecollidaFeta> feta = RecullLinies(o.sessio(), b, FiltreSeleccio());
            if (!feta) e = feta.failure().message();
            files = feta ? feta.value().desades : 0;
            return bool(feta);
        }) && terra.terra([&](QString& e) {
            return insercioSeleccio(o.sessio().connexio(), t, e);
        });
        if (!ok) return;
    }
    if (files != o.candidats) state.SkipWithError("not every candidate was gathered");
    terra.informa(files, 2.0);
}

// The lines read again in the grid's order with their computed amounts, their
// totals summed and the grid showing them, as each reload does.
void BM_CarregaLinies(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>(1);
    DOVREL_BENCH_REQUIRE(o, state);
    const std::optional<BorderRecollida> b = o.borderDeLaGraella();
    if (!b) {
        state.SkipWithError("the grid's bordereau could not be gathered");
        return;
    }
    Connexio& c = o.sessio().connexio();
    const Sentencia s = ConsultaLinies(c.dialecte(), b->idBorder, 0);
    RowSet linies(c, s.sql, s.valors);
    GraellaLinies graella;
    const ModelLinies& model = graella.mostra(linies, DisposicioBorder());
    graella.ajustaAmples(false);
    qint64 files = 0;
    for (auto _ : state) {
        if (!linies.requery()) {
            state.SkipWithError(qPrintable(linies.error()));
            return;
        }
        files = linies.recordCount();
        benchmark::DoNotOptimize(model.totals().total(2));
    }
    if (files != LiniesGraella) state.SkipWithError("the grid did not show every line");
    comptaFiles(state, files);
}

QVariantList idMEDsDe(Connexio& c, const QVariant& idBorder)
{
    QVariantList out;
    Necessari(c.recorre("SELECT idMED FROM BordersMoviments WHERE idBorder = ?", {idBorder},
                        [&](const QSqlQuery& q) { out << q.value(0); }));
    return out;
}

// Every line of a bordereau marked and verified, one transaction.
void BM_VerificaLinies(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>(1);
    DOVREL_BENCH_REQUIRE(o, state);
    const std::optional<BorderRecollida> b = o.borderDeLaGraella();
    if (!b) {
        state.SkipWithError("the bordereau could not be gathered");
        return;
    }
    Connexio& c = o.sessio().connexio();
    const QVariantList marcades = idMEDsDe(c, b->idBorder);
    for (auto _ : state) {
        state.PauseTiming();
        const Result<> desmarcades =
            c.escriu("UPDATE BordersMoviments SET Verificat = 0 WHERE idBorder = ?", {b->idBorder});
        state.ResumeTiming();
        if (!desmarcades) {
            state.SkipWithError(qPrintable(desmarcades.failure().message()));
            return;
        }
        const auto fallides = VerificaLinies(o.sessio(), LiniesBorder(b->idBorder), marcades);
        if (!fallides || !fallides.value().isEmpty()) {
            state.SkipWithError("a line was not verified");
            return;
        }
    }
    comptaFiles(state, marcades.size());
}

// A verified bordereau of five thousand lines posted and closed in one
// transaction; each iteration finalises a bordereau of its own.
void BM_FinalitzaBorder(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>(1);
    DOVREL_BENCH_REQUIRE(o, state);
    Connexio& c = o.sessio().connexio();
    for (auto _ : state) {
        state.PauseTiming();
        const std::optional<BorderRecollida> b = o.borderDeLaGraella();
        if (!b) {
            state.SkipWithError("the bordereau could not be gathered");
            return;
        }
        if (const Result<> verificades = c.escriu(
                "UPDATE BordersMoviments SET Verificat = 1 WHERE idBorder = ?", {b->idBorder});
            !verificades) {
            state.SkipWithError(qPrintable(verificades.failure().message()));
            return;
        }
        state.ResumeTiming();
        const Result<Finalitzacio> feta = FinalitzaBorder(o.sessio(), b->idBorder);
        if (!feta || feta.value() != Finalitzacio::Feta) {
            state.SkipWithError(feta ? "not finalised" : qPrintable(feta.failure().message()));
            return;
        }
        state.PauseTiming();
        const Result<> reobert = o.reobre();
        state.ResumeTiming();
        if (!reobert) {
            state.SkipWithError(qPrintable(reobert.failure().message()));
            return;
        }
    }
    comptaFiles(state, LiniesGraella);
}

} // namespace

BENCHMARK(BM_RecullLinies)
    ->Apply(CasosX1X10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_CarregaLinies)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VerificaLinies)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_FinalitzaBorder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    return executaBenchmarksWidgets(argc, argv);
}
