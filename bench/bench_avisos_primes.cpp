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
#include <optional>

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

// An office of the scale and the month its list is read for. The small
// office runs many times and the large one once or twice: read untimed
// first, each is measured as an office in use, its pages cached, and the
// growth is the statement's, not the first read's.
struct MesAvisos {
    BaseDadesBench base;
    FiltreAvisosPrimes mes;

    explicit MesAvisos(int vegades)
        : base(BaseDadesBench::escalaVegades(vegades))
    {
        if (!base.ok()) {
            error_ = base.error();
            return;
        }
        mes = mesMesCarregat(base.connexio());
        if (!mes.desde.isValid())
            error_ = "no premium is due uncollected";
        else if (const Result<QList<PrimaPendent>> llista = PrimesPendents(base.connexio(), mes);
                 !llista)
            error_ = llista.failure().message();
    }

    bool ok() const { return error_.isEmpty(); }
    QString error() const { return error_; }

    // The month's list; `moviments`, the movements it lists.
    Terra::Feina llista(qint64& moviments)
    {
        return [this, &moviments](QString& e) {
            const Result<QList<PrimaPendent>> llista = PrimesPendents(base.connexio(), mes);
            if (!llista) e = llista.failure().message();
            moviments = llista ? llista->size() : 0;
            return bool(llista);
        };
    }

private:
    QString error_;
};

// The month's list; its floor, the statement read forward-only.
void BM_LlistaAvisosPrimes(benchmark::State& state)
{
    MesAvisos o(int(state.range(0)));
    DOVREL_BENCH_REQUIRE(o, state);
    std::optional<MesAvisos> estandard;
    if (state.range(0) == 10) {
        estandard.emplace(1);
        DOVREL_BENCH_REQUIRE(*estandard, state);
    }
    Connexio& c = o.base.connexio();
    Terra terra(state);
    qint64 moviments = 0, movimentsEstandard = 0, files = 0;
    for (auto _ : state) {
        const bool ok =
            terra.obra(o.llista(moviments)) &&
            (!estandard || terra.referencia(estandard->llista(movimentsEstandard))) &&
            terra.terra([&](QString& e) {
                return LlegeixEndavant(c, ConsultaPrimesPendents(c.dialecte(), o.mes), files, e);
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

// The office's letters made again, into a folder of the run's own: every
// movement unclaimed first, as the run is asked for, then the run that
// claims them.
Terra::Feina avisa(OficinaAvisos& o)
{
    o.entorn.sessio.config.DocCartaPagamentCedent = o.carpetaTanda("Avisos");
    const Result<> desfet =
        o.sessio().connexio().escriu("UPDATE MovimentsEconomics SET DataReclamacio = NULL");
    return Preparada(desfet, [&o](QString& e) {
        const DocumentsFets fets = GeneraAvisosPrimes(o.sessio(), o.moviments, true);
        if (fets.escrits().size() == o.avisos) return true;
        e = fets.avisos.isEmpty() ? "letters missing" : fets.avisos.first().text;
        return false;
    });
}

// The floor's folder for the run just made, as the letters have one.
QString carpetaTerra(OficinaAvisos& o)
{
    const QString carpeta = o.documents.filePath(o.carpetaTerra());
    QDir().mkpath(carpeta + "/terra");
    return carpeta;
}

void BM_AvisosPrimes(benchmark::State& state)
{
    OficinaAvisos& o = OficinaCompartida<OficinaAvisos>(int(state.range(0)));
    DOVREL_BENCH_REQUIRE(o, state);
    OficinaAvisos* estandard = OficinaEstandard<OficinaAvisos>(state, 1);
    if (estandard) DOVREL_BENCH_REQUIRE(*estandard, state);
    Sessio& s = o.sessio();
    const DocxMerge merge(QDir(CarpetaPlantilles(s)).filePath(PlantillaAvisPrima + ".docx"));
    QList<MergeData> registres;
    for (const MovimentAvisat& m : std::as_const(o.moviments))
        if (const auto carta = DadesAvisPrima(s.connexio(), m); carta && *carta)
            registres << (*carta)->dades;
    Terra terra(state);
    for (auto _ : state) {
        const bool ok = terra.obra(avisa(o)) &&
                        (!estandard || terra.referencia(avisa(*estandard))) &&
                        terra.terra([&](QString& e) {
                            return CombinaSols(merge, registres, carpetaTerra(o), e) &&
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
