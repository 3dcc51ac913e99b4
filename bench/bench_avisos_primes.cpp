// The premium-payment notices: the list of the month with most premiums due
// and uncollected, on the synthetic office and on one ten times as large,
// beside the same statement read forward-only; and 500 notices of three
// breakdown rows each (and ten times as many) read, merged and stamped,
// beside the same records merged alone through the merge layer on the same
// template.
#include "BaseDadesBench.h"
#include "OficinaBench.h"
#include "Terra.h"
#include "db/InsercioMassiva.h"
#include "documents/AvisosPrimes.h"
#include "foundation/Documents.h"
#include "platform/office/DocxMerge.h"

#include <QDate>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

constexpr int Avisos = 500;
constexpr int FilesAvis = 3;

// The month that most uncollected premium rows fall due in.
FiltreAvisosPrimes mesMesCarregat(Connexio& c)
{
    const Dialecte& d = c.dialecte();
    const QString any = d.Any("MEC.DataVencimentPagament");
    const QString mes = d.Mes("MEC.DataVencimentPagament");
    const std::optional<QSqlRecord> fila =
        Necessari(c.primera("SELECT " + any + ", " + mes +
                            " FROM MovimentsEconomics MEC JOIN MovimentsEconomicsDesglos MED"
                            " ON MED.Codi = MEC.Codi AND MED.NumMoviment = MEC.NumMoviment"
                            " WHERE MEC.TipusComunicacio = 'P' AND MEC.DataReclamacio IS NULL"
                            " AND MED.ImportMovCobrat = 0 AND MEC.DataVencimentPagament IS NOT NULL"
                            " GROUP BY " +
                            any + ", " + mes + " ORDER BY COUNT(*) DESC, 1, 2"));
    if (!fila) return {};
    const QDate desde(fila->value(0).toInt(), fila->value(1).toInt(), 1);
    return {desde, desde.addMonths(1).addDays(-1), {}, {}, {}};
}

// The month's list; its floor, the statement read forward-only.
void BM_LlistaAvisosPrimes(benchmark::State& state)
{
    BaseDadesBench base(BaseDadesBench::escalaVegades(int(state.range(0))));
    DOVREL_BENCH_REQUIRE(base, state);
    Connexio& c = base.connexio();
    const FiltreAvisosPrimes mes = mesMesCarregat(c);
    if (!mes.desde.isValid()) return state.SkipWithError("no premium is due uncollected");
    // The small office runs many times and the large one once or twice: read
    // untimed first, each is measured as an office in use, its pages cached,
    // and the growth is the statement's, not the first read's.
    if (const Result<QList<PrimaPendent>> llista = PrimesPendents(c, mes); !llista)
        return state.SkipWithError(qPrintable(llista.failure().message()));
    Terra terra(state);
    qint64 moviments = 0, files = 0;
    for (auto _ : state) {
        const bool ok = terra.obra([&](QString& e) {
            const Result<QList<PrimaPendent>> llista = PrimesPendents(c, mes);
            if (!llista) e = llista.failure().message();
            moviments = llista ? llista->size() : 0;
            return bool(llista);
        }) && terra.terra([&](QString& e) {
            return LlegeixEndavant(c, ConsultaPrimesPendents(c.dialecte(), mes), files, e);
        });
        if (!ok) return;
    }
    if (moviments == 0) state.SkipWithError("the month lists nothing");
    terra.informa(files, 1.5);
    ObjectiuCreixement(state);
}

QString contracteAvis(int n)
{
    return QString("MAD-01/%1/24/01-FQS").arg(n, 7, 10, QChar('0'));
}

// The cedent and three reinsurers; 500 contracts of the cedent (times the
// scale), each with one premium due in January 2025 over three breakdown rows.
struct OficinaAvisos : OficinaBench {
    QTemporaryDir documents;
    const int avisos;
    QList<MovimentAvisat> moviments;

    explicit OficinaAvisos(int vegades)
        : avisos(Avisos * vegades)
    {
        entorn.sessio.CamiPrograma = DOVREL_SOURCE_DIR;
        entorn.sessio.config.DocBase = documents.path() + "/";
        entorn.sessio.config.DocCartaPagamentCedent = "Avisos/";
        prepara([this] { return omple(); });
    }

    bool omple()
    {
        if (!executa("INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu, Adreca,"
                     " Poblacio) VALUES ('00001', 'C', 'Norte Seguros SA', 'NORTE', 'Mayor 1',"
                     " 'Madrid')"))
            return false;
        Connexio& c = base.connexio();
        InsercioMassiva contractes(c, "CapcaComu",
                                   {"Codi", "Tipus", "CodiCedent", "CodiAny", "Assegurat"});
        InsercioMassiva primes(c, "MovimentsEconomics",
                               {"Codi", "NumMoviment", "idMEC", "DataInicial",
                                "DataVencimentPagament", "TipusComunicacio"});
        for (int n = 1; n <= avisos; ++n) {
            const QString codi = contracteAvis(n);
            moviments.append({codi, 1});
            if (!afegeix(contractes, {codi, "FQS", "00001", 2024, "Hotel " + QString::number(n)}) ||
                !afegeix(primes, {codi, 1, n, QDate(2024, 12, 1), QDate(2025, 1, 15), "P"}))
                return false;
        }
        // The rows after their movements, which they refer to.
        if (!acaba({&contractes, &primes})) return false;
        InsercioMassiva desglos(c, "MovimentsEconomicsDesglos",
                                {"idMED", "Codi", "NumMoviment", "CodiReasseguradora",
                                 "NomReasseguradora", "ImportMov", "RetencioCed"});
        for (int n = 1; n <= avisos; ++n)
            for (int f = 1; f <= FilesAvis; ++f)
                if (!afegeix(desglos,
                             {(n - 1) * FilesAvis + f, contracteAvis(n), 1, QString("R%1").arg(f),
                              QString("Reaseguros %1").arg(f), 1000.0 + n, 100.0}))
                    return false;
        if (!acaba({&desglos})) return false;
        return c.motor() != Motor::PostgreSQL || executa("ANALYZE");
    }
};

// Each iteration starts with no movement claimed; the letters are replaced.
void BM_AvisosPrimes(benchmark::State& state)
{
    OficinaAvisos& o = OficinaCompartida<OficinaAvisos>(int(state.range(0)));
    DOVREL_BENCH_REQUIRE(o, state);
    Sessio& s = o.sessio();
    const DocxMerge merge(QDir(CarpetaPlantilles(s)).filePath(PlantillaAvisPrima + ".docx"));
    QList<MergeData> registres;
    for (const MovimentAvisat& m : std::as_const(o.moviments))
        if (const auto carta = DadesAvisPrima(s.connexio(), m); carta && *carta)
            registres << (*carta)->dades;
    QDir().mkpath(o.documents.filePath("terra"));
    Terra terra(state);
    for (auto _ : state) {
        if (const Result<> fet =
                s.connexio().escriu("UPDATE MovimentsEconomics SET DataReclamacio = NULL");
            !fet) {
            state.SkipWithError(qPrintable(fet.failure().message()));
            break;
        }
        const bool ok = terra.obra([&](QString& e) {
            const DocumentsFets fets = GeneraAvisosPrimes(s, o.moviments, true);
            if (fets.escrits().size() == o.avisos) return true;
            e = fets.avisos.isEmpty() ? "letters missing" : fets.avisos.first().text;
            return false;
        }) && terra.terra([&](QString& e) {
            return CombinaSols(merge, registres, o.documents.path(), e) &&
                   registres.size() == o.avisos;
        });
        if (!ok) break;
    }
    terra.informa(o.avisos * FilesAvis, 1.5);
    ObjectiuCreixement(state);
}

} // namespace

BENCHMARK(BM_LlistaAvisosPrimes)
    ->Apply(CasosX1X10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3); // the large office ten times or so, not once or twice
BENCHMARK(BM_AvisosPrimes)
    ->Apply(CasosX1X10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
