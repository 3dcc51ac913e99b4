// The transfer to general accounting on an office with 50,000 lines on 2,000
// finalised bordereaux and 10,000 finalised entries of the year (8,000
// company settlements and 2,000 sub-agent settlements, two lines each), and
// on one of ten times as many bordereaux and entries: the journal composed
// and every row stamped, with no box shown, beside its floor, the same
// statements read forward-only and the same rows stamped by plain updates.
// The peak memory of a run has one bound at both sizes: the journal is shown
// as it is read, and only the keys of the rows stamped are kept.
#include "BenchMain.h"
#include "OficinaBench.h"
#include "Terra.h"
#include "accounts/ConfigCompta.h"
#include "accounts/TraspasComptable.h"
#include "db/InsercioMassiva.h"

#include <QDate>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

namespace {

// Bordereaux and entries times the office's scale.
constexpr int Borders = 2000, LiniesBorder = 25;
constexpr int ApuntsCompanyia = 8000, ApuntsSubAgent = 2000, LiniesApunt = 2;
constexpr int Cedents = 10, Reasseguradores = 20, Bancs = 5, SubAgents = 5;
// The peak memory a run may add, in MiB, whatever its size.
constexpr double ObjectiuMiB = 8;
const PeriodeTraspas Any2024{QDate(2024, 1, 1), QDate(2024, 12, 31), QDate(2024, 12, 31)};

QString codiCia(int n)
{
    return QString("%1").arg(n, 5, 10, QChar('0'));
}

QString contracteCedent(int cedent)
{
    return QString("MAD-01/%1/24/01-FQS").arg(cedent, 7, 10, QChar('0'));
}

struct Oficina : OficinaBench {
    const int borders, apuntsCompanyia, apuntsSubAgent;

    explicit Oficina(int vegades)
        : borders(Borders * vegades)
        , apuntsCompanyia(ApuntsCompanyia * vegades)
        , apuntsSubAgent(ApuntsSubAgent * vegades)
    {
        prepara([this] { return ompleMestres() && ompleBorders() && ompleApunts(); });
    }

    int linies() const { return borders * LiniesBorder; }
    // The rows the transfer reads and stamps.
    qint64 files() const
    {
        return linies() + qint64(apuntsCompanyia + apuntsSubAgent) * LiniesApunt;
    }

    // Cedents 1 to 10 and reinsurers 11 to 30, the accounts and the
    // sub-agents, each with its ledger accounts; a contract per cedent.
    bool ompleMestres()
    {
        Connexio& c = base.connexio();
        InsercioMassiva cies(c, "Companyies",
                             {"CodiCompanyia", "TipusCia", "Nom", "NomBreu", "CompteComptable",
                              "CompteComptableCorretatge"});
        InsercioMassiva contractes(c, "CapcaComu", {"Codi", "Tipus", "CodiCedent"});
        InsercioMassiva bancs(c, "Bancs", {"Codi", "Nom", "CompteComptable"});
        InsercioMassiva subAgents(c, "SubAgents", {"CodiSubAgent", "NomBreu", "CompteComptable"});
        for (int i = 1; i <= Cedents + Reasseguradores; ++i)
            if (!afegeix(cies, {codiCia(i), i <= Cedents ? "C" : "R", "Cia", "CIA",
                                "430" + codiCia(i), "705" + codiCia(i)}) ||
                (i <= Cedents && !afegeix(contractes, {contracteCedent(i), "FQS", codiCia(i)})))
                return false;
        for (int i = 1; i <= Bancs; ++i)
            if (!afegeix(bancs, {i, "Banco", QString("5720000%1").arg(i)}) ||
                !afegeix(subAgents, {i, "SUB", QString("4100000%1").arg(i)}))
                return false;
        return acaba({&cies, &contractes, &bancs, &subAgents});
    }

    // `files` rows of one table, row i (from 1) as `fila` makes it, all
    // written before the next table's rows refer to them.
    bool ompleTaula(const QString& taula, const QStringList& columnes, int files,
                    const std::function<QVariantList(int)>& fila)
    {
        InsercioMassiva ins(base.connexio(), taula, columnes);
        for (int i = 1; i <= files; ++i)
            if (!afegeix(ins, fila(i))) return false;
        return acaba({&ins});
    }

    // Each bordereau of one cedent, quarter and branch, its lines (movement
    // i on bordereau (i - 1) / 25 + 1) spread over the reinsurers; one
    // movement in seven changes sign.
    bool ompleBorders()
    {
        const auto cedent = [](int b) { return (b - 1) % Cedents + 1; };
        const auto border = [](int i) { return (i - 1) / LiniesBorder + 1; };
        const auto contracte = [&](int i) { return contracteCedent(cedent(border(i))); };
        return ompleTaula("Borders",
                          {"idBorder", "CodiCedent", "DataBorder", "TipusBorder", "Tipus",
                           "CodiRam", "Modificable", "Finalitzat"},
                          borders,
                          [&](int b) -> QVariantList {
                              return {b,
                                      codiCia(cedent(b)),
                                      QDate(2023, 3 * (b % 4) + 1, 1).addMonths(3).addDays(-1),
                                      b % 2 ? "P" : "S",
                                      "FQS",
                                      b % 3 ? "INC" : "VID",
                                      1,
                                      1};
                          }) &&
               ompleTaula(
                   "MovimentsEconomics",
                   {"Codi", "NumMoviment", "idMEC", "CodiCedent", "CanviSigne"}, linies(),
                   [&](int i) -> QVariantList {
                       return {contracte(i), i, i, codiCia(cedent(border(i))), i % 7 ? 0 : -1};
                   }) &&
               ompleTaula(
                   "MovimentsEconomicsDesglos",
                   {"idMED", "Codi", "NumMoviment", "CodiReasseguradora", "CodiDovrel"}, linies(),
                   [&](int i) -> QVariantList {
                       return {i, contracte(i), i, codiCia(Cedents + 1 + i % Reasseguradores), " "};
                   }) &&
               ompleTaula("BordersMoviments",
                          {"idBorder", "idMED", "ImportBorder", "RetencioCedent"}, linies(),
                          [&](int i) -> QVariantList {
                              return {border(i), i, 100.0 + i % 900, 10.5};
                          });
    }

    // Company settlements with a cedent's and a reinsurer's line, collected
    // and paid by turns, then sub-agent settlements, their lines on the
    // bordereaux' shares.
    bool ompleApunts()
    {
        const auto apunt = [](int i) { return (i - 1) / LiniesApunt + 1; };
        const auto banc = [](int n) { return n % Bancs + 1; };
        const auto cedent = [](int n) { return codiCia(n % Cedents + 1); };
        const int liniesCompanyia = apuntsCompanyia * LiniesApunt;
        const bool ok =
            ompleTaula("MovimentsFinancers",
                       {"CodiBanc", "NumApunt", "DataApunt", "TipusCia", "CodiCia", "ImportApunt",
                        "Finalitzat"},
                       apuntsCompanyia + apuntsSubAgent,
                       [&](int n) -> QVariantList {
                           const bool subAgent = n > apuntsCompanyia;
                           return {banc(n),
                                   n,
                                   QDate(2024, 1, 1).addDays(n % 360),
                                   subAgent ? "S" : "C",
                                   subAgent ? "1" : cedent(n),
                                   500,
                                   1};
                       }) &&
            ompleTaula("MovimentsFinancersDetall",
                       {"CodiBanc", "NumApunt", "idMED", "PagamentCobrament", "TipusCia", "CodiCia",
                        "Import", "Retencio", "Corretatge"},
                       liniesCompanyia,
                       [&](int i) -> QVariantList {
                           const int n = apunt(i);
                           const bool rea = i % LiniesApunt == 0;
                           return {banc(n),
                                   n,
                                   i,
                                   n % 2 ? "C" : "P",
                                   rea ? "R" : "C",
                                   rea ? codiCia(Cedents + 1 + n % Reasseguradores) : cedent(n),
                                   250,
                                   25,
                                   rea ? 5 : 0};
                       }) &&
            ompleTaula("MovimentsFinancersDetallSubAgent",
                       {"CodiBanc", "NumApunt", "idMED", "CodiSubAgent", "Comissio", "ImportIRPF"},
                       apuntsSubAgent * LiniesApunt, [&](int j) -> QVariantList {
                           const int i = liniesCompanyia + j;
                           const int n = apunt(i);
                           return {banc(n), n, i, n % SubAgents + 1, 50, 7.5};
                       });
        return ok && (base.connexio().motor() != Motor::PostgreSQL || executa("ANALYZE"));
    }
};

// An accounting database that takes every run.
class ComptabilitatBench : public ConnexioComptabilitat {
public:
    Result<> obre(const DadesComptabilitat&) override { return {}; }
    Result<> confirma() override { return {}; }
    void desfa() override {}
};

Result<> desmarca(Connexio& c)
{
    Result<> fet = c.escriu("Update Borders Set Traspassat = Null, Modificable = 1");
    if (fet) fet = c.escriu("Update MovimentsFinancers Set Traspassat = Null");
    return fet;
}

bool traspassa(Connexio& c, const ConfigCompta& cfg, QString& error)
{
    const Result<Traspas> t = ComposaTraspas(
        c, cfg, Any2024, [](const LiniaAssentament& l) { benchmark::DoNotOptimize(l); });
    ComptabilitatBench comptabilitat;
    const Result<> fet = t ? SegellaTraspas(c, comptabilitat, *t) : Result<>(t.failure());
    if (!fet) error = fet.failure().message();
    return fet.ok();
}

// Every value of the statement's rows, read once; the first `claus` columns
// of each row kept as its key.
bool llegeixClaus(Connexio& c, const QString& sql, const QVariantList& valors, int claus,
                  QSet<QString>& vistes, QString& error)
{
    qint64 files = 0;
    return LlegeixEndavant(c, {sql, valors}, files, error, [&](const QSqlQuery& q) {
        vistes.insert(claus == 1 ? q.value(0).toString()
                                 : q.value(0).toString() + '/' + q.value(1).toString());
    });
}

// The same statements read forward-only, every value once, and the rows
// they name stamped by plain updates in one transaction.
bool terraTraspas(Connexio& c, QString& error)
{
    const QVariantList dates{Any2024.desde, Any2024.fins};
    QSet<QString> borders, entrades;
    const bool llegit =
        llegeixClaus(c, ConsultaLiniesBorders(c.dialecte()), {}, 1, borders, error) &&
        llegeixClaus(c, ConsultaLiniesApunts(c.dialecte()), dates, 2, entrades, error) &&
        llegeixClaus(c, ConsultaLiniesSubAgents(), dates, 2, entrades, error);
    if (!llegit) return false;
    return Fet(EnTransaccio(c,
                            [&]() -> Result<> {
                                for (const QString& id : std::as_const(borders))
                                    if (Result<> r = c.escriu(
                                            "Update Borders Set Modificable = 0, Traspassat = 'S' "
                                            "Where idBorder = ?",
                                            {id.toLongLong()});
                                        !r)
                                        return r;
                                for (const QString& entrada : std::as_const(entrades))
                                    if (Result<> r = c.escriu(
                                            "Update MovimentsFinancers Set Traspassat = 'S' "
                                            "Where CodiBanc = ? And NumApunt = ?",
                                            {entrada.section('/', 0, 0).toLongLong(),
                                             entrada.section('/', 1, 1).toLongLong()});
                                        !r)
                                        return r;
                                return {};
                            }),
               error);
}

// The office's year transferred: every row unmarked first, as the run is
// asked for, then the run that marks them.
Terra::Feina traspas(Oficina& o, const ConfigCompta& cfg)
{
    Connexio& c = o.sessio().connexio();
    return Preparada(desmarca(c), [&c, &cfg](QString& e) { return traspassa(c, cfg, e); });
}

// The floor on the office, from the same unmarked rows.
Terra::Feina terraDe(Oficina& o)
{
    Connexio& c = o.sessio().connexio();
    return Preparada(desmarca(c), [&c](QString& e) { return terraTraspas(c, e); });
}

void BM_TraspasComptable(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>(int(state.range(0)));
    DOVREL_BENCH_REQUIRE(o, state);
    Oficina* estandard = OficinaEstandard<Oficina>(state, 1);
    if (estandard) DOVREL_BENCH_REQUIRE(*estandard, state);
    ConfigCompta cfg;
    cfg.Empresa = "ABC";
    cfg.CComis = "62300000";
    cfg.CIRPF = "47510000";
    Terra terra(state);
    for (auto _ : state) {
        const bool ok = terra.obra(traspas(o, cfg)) &&
                        (!estandard || (terra.referencia(traspas(*estandard, cfg)) &&
                                        terra.corre(terraDe(*estandard)))) &&
                        terra.terra(terraDe(o));
        if (!ok) return;
    }
    terra.informa(o.files(), 2.0, ObjectiuMiB);
    ObjectiuCreixement(state);
}

} // namespace

BENCHMARK(BM_TraspasComptable)
    ->Apply(CasosX1X10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
