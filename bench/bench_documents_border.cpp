// The bordereau documents' reading and writing: the lines of a date whose
// sister bordereaux hold fifty thousand lines, read once on an office ten
// times as large (x:10) beside the same read on the standard one (x:1), the
// date's lines unchanged, so that the read's rate shows whether it grows
// with the office; and the premium workbook of a bordereau of two thousand
// lines (and of ten times as many on the large office) written from its
// template, beside libxlsxwriter writing as many rows
// (bench/EscriptorXlsxwriter.cpp).
#include "OficinaBench.h"
#include "Terra.h"
#include "db/InsercioMassiva.h"
#include "documents/BordereauxLlibres.h"
#include "documents/LiniesDocumentsBorder.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

namespace {

constexpr int Germanes = 5;          // the date's bordereaux, one a branch
constexpr int LiniesGermana = 10000; // fifty thousand lines on the date
constexpr int LiniesAltres = 50000;  // on other dates, times the office's scale
constexpr int LiniesBordero = 10000; // a bordereau of another date
constexpr int LiniesLlibre = 2000;   // the premium workbook's bordereau, times the scale
const QDate Data(2006, 3, 31);
const QDate DataLlibre(2006, 6, 30);
constexpr int IdLlibre = 9999;

QString ram(int b)
{
    return QString::number(12 + b % Germanes);
}

QString contracte(int b)
{
    return QString("MAD-12/%1/05/01-FQS").arg(b % Germanes + 1, 7, 10, QChar('0'));
}

// Every bordereau of the cedent NORTE without producer, FQS, of one of five
// branches, its lines each a movement with its share placed with SURRE.
struct Oficina : OficinaBench {
    QTemporaryDir documents;
    int vegades;
    qint64 idMED = 0;

    explicit Oficina(int vegades)
        : vegades(vegades)
    {
        entorn.sessio.CamiPrograma = DOVREL_SOURCE_DIR;
        entorn.sessio.config.DocBase = documents.path() + "/";
        entorn.sessio.config.DocBordereauxPrimes = "Primas/";
        prepara([this] { return omple(); });
    }

    bool omple()
    {
        if (!executa("INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) VALUES "
                     "('00001', 'C', 'Norte Seguros SA', 'NORTE'), "
                     "('00003', 'R', 'Sur Re AG', 'SURRE')"))
            return false;
        Connexio& c = base.connexio();
        InsercioMassiva rams(c, "Rams", {"CodiRam", "NomRam", "NomRamAngles"});
        InsercioMassiva contractes(
            c, "CapcaComu", {"Codi", "Tipus", "CodiRam", "CodiCedent", "CodiAny", "Assegurat"});
        InsercioMassiva colocacio(
            c, "ColocacioComu",
            {"Codi", "CodiReasseguradora", "CodiDovrel", "Percentatge", "ComisioReasseguradora"});
        for (int b = 0; b < Germanes; ++b)
            if (!afegeix(rams, {ram(b), "Ramo " + ram(b), "Branch " + ram(b)}) ||
                !afegeix(contractes,
                         {contracte(b), "FQS", ram(b), "00001", 2005, "Asegurado SA"}) ||
                !afegeix(colocacio, {contracte(b), "00003", " ", 25, 25}))
                return false;
        if (!acaba({&rams, &contractes, &colocacio})) return false;
        int idBorder = 0;
        for (int b = 0; b < Germanes; ++b)
            if (!bordero(++idBorder, Data, b, LiniesGermana)) return false;
        // The other dates, a month apart going back.
        for (int n = 0; n < LiniesAltres * vegades / LiniesBordero; ++n)
            if (!bordero(++idBorder, Data.addMonths(-1 - n / Germanes), n, LiniesBordero))
                return false;
        if (!bordero(IdLlibre, DataLlibre, 0, LiniesLlibre * vegades)) return false;
        // A database in use has its planner statistics; one just filled has none yet.
        return c.motor() != Motor::PostgreSQL || executa("ANALYZE");
    }

    // A premium bordereau of the date and branch `b`, holding `linies` lines.
    bool bordero(int idBorder, const QDate& data, int b, int linies)
    {
        if (!executa("INSERT INTO Borders (idBorder, CodiCedent, CodiDovrel, CodiBordero, "
                     "DataBorder, TipusBorder, Tipus, CodiRam) VALUES (?, '00001', ' ', ?, ?, "
                     "'P', 'FQS', ?)",
                     {idBorder, QString("05/%1").arg(idBorder), data, ram(b)}))
            return false;
        Connexio& c = base.connexio();
        InsercioMassiva moviments(c, "MovimentsEconomics",
                                  {"Codi", "NumMoviment", "idMEC", "CodiCedent", "TipusBorder",
                                   "Referencia", "DataInicial", "DataFinal", "Concepte"});
        InsercioMassiva desglos(c, "MovimentsEconomicsDesglos",
                                {"idMED", "Codi", "NumMoviment", "CodiReasseguradora", "CodiDovrel",
                                 "ImportMov", "ImportMovPagat"});
        InsercioMassiva linia(
            c, "BordersMoviments",
            {"idBorder", "idMED", "ImportBorder", "RetencioReasseguradora", "ImportTotal"});
        for (int i = 0; i < linies; ++i) {
            ++idMED;
            const double import = 100.0 + double(idMED % 900);
            if (!afegeix(moviments,
                         {contracte(b), idMED, idMED, "00001", "P", QString("m%1").arg(idMED),
                          data.addMonths(-3), data, "Prima"}) ||
                !afegeix(desglos, {idMED, contracte(b), idMED, "00003", " ", import, import}) ||
                !afegeix(linia, {idBorder, idMED, import / 4, import / 20, import}))
                return false;
        }
        return acaba({&moviments, &desglos, &linia});
    }
};

BorderActual border(int idBorder, const QDate& data)
{
    BorderActual b;
    b.idBorder = idBorder;
    b.CodiCedent = "00001";
    b.CodiDovrel = " ";
    b.CodiBordero = QString("05/%1").arg(idBorder);
    b.DataBorder = data;
    b.TipusBorder = "P";
    b.Tipus = "FQS";
    b.CodiRam = ram(0);
    return b;
}

// Every line of the date's sisters, whatever their type, branch and kind,
// each value read once, forward only, as the documents walk them.
Terra::Feina llegeix(Oficina& o, qint64& files)
{
    return [&o, &files](QString& error) {
        Connexio& c = o.sessio().connexio();
        const Sentencia s = ConsultaLiniesBorder(c.dialecte(), border(1, Data), "", "", "");
        return LlegeixEndavant(c, s, files, error);
    };
}

// The date's lines read on the office ten times as large; the floor, the
// same read on the standard office. Goal: at least 0.8 of its rate.
void BM_LiniesDocumentsBorder(benchmark::State& state)
{
    Oficina& gran = OficinaCompartida<Oficina>(10);
    DOVREL_BENCH_REQUIRE(gran, state);
    Oficina& estandard = OficinaCompartida<Oficina>(1);
    DOVREL_BENCH_REQUIRE(estandard, state);
    Terra terra(state);
    qint64 files = 0, filesTerra = 0;
    for (auto _ : state)
        if (!terra.obra(llegeix(gran, files)) || !terra.terra(llegeix(estandard, filesTerra)))
            return;
    if (files != Germanes * LiniesGermana || filesTerra != files)
        state.SkipWithError("the date's lines were not all read");
    terra.informa(files, 1 / 0.8);
}

// The office's premium workbook of the bordereau of two thousand lines (or
// twenty thousand), written anew: the last run's removed as the run is made,
// untimed, since a workbook already there is left alone.
Terra::Feina llibre(Oficina& o)
{
    QDir(o.documents.filePath("Primas")).removeRecursively();
    return [&o](QString& e) {
        const DocumentsFets fets = GeneraBordereauxPrimes(o.sessio(), border(IdLlibre, DataLlibre));
        const QList<DocumentFet>& fet = fets.documents;
        if (fet.size() != 1 || fet[0].estat != DocumentFet::Estat::Escrit)
            e = fet.isEmpty() ? "no workbook was made" : "failed: " + fet[0].motiu;
        return e.isEmpty();
    };
}

void BM_BordereauPrimes(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>(int(state.range(0)));
    DOVREL_BENCH_REQUIRE(o, state);
    Oficina* estandard = OficinaEstandard<Oficina>(state, 1);
    if (estandard) DOVREL_BENCH_REQUIRE(*estandard, state);
    const int linies = LiniesLlibre * o.vegades;
    QTemporaryDir terraDir;
    Terra terra(state);
    for (auto _ : state) {
        const bool ok =
            terra.obra(llibre(o)) && (!estandard || terra.referencia(llibre(*estandard))) &&
            terra.terra([&](QString& e) {
                return EscriuAmbXlsxwriter(terraDir.filePath("terra.xlsx"), linies, terra, e);
            });
        if (!ok) return;
    }
    terra.informa(linies, 2.0, 64);
    ObjectiuCreixement(state);
}

} // namespace

BENCHMARK(BM_LiniesDocumentsBorder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_BordereauPrimes)
    ->Apply(CasosX1X10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
