// The grouped accounts of one bordereau date for 200 companies, 150
// reinsurers placed directly and 50 intermediaries with two reinsurers
// behind each: every workbook written from its template, with its balance
// records and stamped remittances of the date, on an office whose other
// dates hold ten times as many lines, records and remittances (x:10) beside
// the same on the standard one (x:1), the date's own unchanged, so that the
// rate shows whether the work grows with the office; and the workbooks of a
// date of ten times as many companies (x:10) beside those of the standard
// date (x:1), whose time may grow with them but no faster.
#include "OficinaBench.h"
#include "Terra.h"
#include "db/InsercioMassiva.h"
#include "documents/CompteAgrupat.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

namespace {

constexpr int Directes = 150; // times the date's scale
constexpr int Dovrels = 50;
constexpr int MovimentsColocacio = 2; // lines of each placement on each date
constexpr int RemesesCompanyia = 2;   // stamped entries of each company on each date
constexpr int DatesAltres = 6;        // other dates, times the office's scale
const QDate DataAgrupat(2024, 3, 31);
const QString ContracteAgrupat = QStringLiteral("MAD-01/0000001/24/01-FQS");

QString codiReas(int r)
{
    return QString("R%1").arg(r, 4, 10, QChar('0'));
}

QString codiDovrel(int i)
{
    return QString("B%1").arg(i, 4, 10, QChar('0'));
}

// Placement n: a reinsurer placed directly, or one of the two behind an
// intermediary; its company and the company's kind.
struct Colocacio {
    QString reas, dovrel, cia, tipusCia;
};

// The date's companies and their placements, at a scale.
struct Mida {
    int directes, dovrels;

    explicit Mida(int vegades)
        : directes(Directes * vegades)
        , dovrels(Dovrels * vegades)
    {
    }

    int companyies() const { return directes + dovrels; }
    int colocacions() const { return directes + 2 * dovrels; }

    // The placement of company n whose lines its entries settle: its first.
    int colocacioCompanyia(int n) const { return n < directes ? n : directes + 2 * (n - directes); }

    Colocacio colocacio(int n) const
    {
        if (n < directes) return {codiReas(n + 1), " ", codiReas(n + 1), "R"};
        const int k = n - directes;
        return {codiReas(k % 2 + 1), codiDovrel(k / 2 + 1), codiDovrel(k / 2 + 1), "B"};
    }
};

// The cedent 00001 without producer, one contract of branch 01 placed 250
// ways, and on each date a finalised premium bordereau of two lines per
// placement, each company's balance record and two stamped entries.
struct OficinaAgrupat : OficinaBench {
    QTemporaryDir documents;
    int vegades;
    const Mida mida;
    qint64 idMED = 0, numApunt = 0;

    // `vegades` scales the other dates; `vegadesData` the date's companies.
    explicit OficinaAgrupat(int vegades, int vegadesData = 1)
        : vegades(vegades)
        , mida(vegadesData)
    {
        entorn.sessio.CamiPrograma = DOVREL_SOURCE_DIR;
        entorn.sessio.config.DocBase = documents.path() + "/";
        entorn.sessio.config.DocCompteFinancer = "Comptes/";
        prepara([this] { return omple(); });
    }

    bool omple()
    {
        for (const char* sql :
             {"INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) "
              "VALUES ('00001', 'C', 'Cedente', 'CEDENTE')",
              "INSERT INTO Bancs (Codi, Nom) VALUES (1, 'Caja')",
              "INSERT INTO Rams (CodiRam, NomRam, NomRamAngles) VALUES ('01', 'Incendios', 'Fire')",
              "INSERT INTO CapcaComu (Codi, Tipus, CodiRam, CodiCedent) "
              "VALUES ('MAD-01/0000001/24/01-FQS', 'FQS', '01', '00001')"})
            if (!executa(sql)) return false;
        Connexio& c = base.connexio();
        InsercioMassiva companyies(c, "Companyies",
                                   {"CodiCompanyia", "TipusCia", "Nom", "NomBreu"});
        InsercioMassiva colocacions(c, "ColocacioComu",
                                    {"Codi", "CodiReasseguradora", "CodiDovrel", "Percentatge"});
        for (int r = 1; r <= mida.directes; ++r)
            if (!afegeix(companyies, {codiReas(r), "R", "Reaseguros " + codiReas(r), codiReas(r)}))
                return false;
        for (int i = 1; i <= mida.dovrels; ++i)
            if (!afegeix(companyies,
                         {codiDovrel(i), "B", "Corredor " + codiDovrel(i), codiDovrel(i)}))
                return false;
        for (int n = 0; n < mida.colocacions(); ++n)
            if (!afegeix(colocacions,
                         {ContracteAgrupat, mida.colocacio(n).reas, mida.colocacio(n).dovrel, 1}))
                return false;
        if (!acaba({&companyies, &colocacions})) return false;
        for (int d = 0; d <= DatesAltres * vegades; ++d)
            if (!data(d + 1, DataAgrupat.addMonths(-d))) return false;
        return c.motor() != Motor::PostgreSQL || executa("ANALYZE");
    }

    // The bordereau `idBorder` of the date, its lines, records and entries.
    bool data(int idBorder, const QDate& data)
    {
        if (!executa("INSERT INTO Borders (idBorder, CodiCedent, CodiDovrel, CodiBordero, "
                     "DataBorder, TipusBorder, Tipus, CodiRam, Finalitzat) "
                     "VALUES (?, '00001', '', ?, ?, 'P', 'FQS', '01', 1)",
                     {idBorder, QString("%1/%2").arg(data.year()).arg(idBorder), data}))
            return false;
        Connexio& c = base.connexio();
        InsercioMassiva moviments(c, "MovimentsEconomics",
                                  {"Codi", "NumMoviment", "idMEC", "CodiCedent", "TipusBorder"});
        InsercioMassiva desglos(
            c, "MovimentsEconomicsDesglos",
            {"idMED", "Codi", "NumMoviment", "CodiReasseguradora", "CodiDovrel", "ImportMov"});
        InsercioMassiva linies(c, "BordersMoviments",
                               {"idBorder", "idMED", "ImportBorder", "RetencioReasseguradora"});
        QList<qint64> primerMED(mida.colocacions());
        for (int n = 0; n < mida.colocacions(); ++n)
            for (int m = 0; m < MovimentsColocacio; ++m) {
                ++idMED;
                if (m == 0) primerMED[n] = idMED;
                const double import = 100.0 + double(idMED % 900);
                if (!afegeix(moviments, {ContracteAgrupat, idMED, idMED, "00001", "P"}) ||
                    !afegeix(desglos, {idMED, ContracteAgrupat, idMED, mida.colocacio(n).reas,
                                       mida.colocacio(n).dovrel, import}) ||
                    !afegeix(linies, {idBorder, idMED, import / 4, import / 20}))
                    return false;
            }
        return acaba({&moviments, &desglos, &linies}) && comptes(data, primerMED);
    }

    // Each company's balance record and stamped entries on the date, each
    // entry of one line on the first breakdown row of one of its placements.
    bool comptes(const QDate& data, const QList<qint64>& primerMED)
    {
        Connexio& c = base.connexio();
        InsercioMassiva saldos(c, "SaldosFinancers",
                               {"CodiCedent", "CodiDovrel", "Tipus", "CodiRam", "CodiCia",
                                "CodiCia2", "DataSaldo", "SaldoFinancerAnterior"});
        InsercioMassiva apunts(
            c, "MovimentsFinancers",
            {"CodiBanc", "NumApunt", "DataApunt", "TipusCia", "CodiCia", "Finalitzat"});
        InsercioMassiva detall(c, "MovimentsFinancersDetall",
                               {"CodiBanc", "NumApunt", "idMED", "TipusCia", "CodiCia",
                                "PagamentCobrament", "Import", "Retencio",
                                "DataCartaSaldoFinancer"});
        for (int n = 0; n < mida.colocacions(); ++n) {
            const Colocacio col = mida.colocacio(n);
            const QString cia2 = col.tipusCia == "B" ? col.reas : QString("");
            if (!afegeix(saldos, {"00001", "", "FQS", "01", col.cia, cia2, data, 50.0 + n}))
                return false;
        }
        for (int n = 0; n < mida.companyies(); ++n) {
            const int primera = mida.colocacioCompanyia(n);
            const Colocacio col = mida.colocacio(primera);
            for (int e = 0; e < RemesesCompanyia; ++e) {
                ++numApunt;
                if (!afegeix(apunts, {1, numApunt, data.addDays(-10), col.tipusCia, col.cia, 1}) ||
                    !afegeix(detall, {1, numApunt, primerMED[primera], col.tipusCia, col.cia, "C",
                                      100.0 + e, 12.5, data}))
                    return false;
            }
        }
        return acaba({&saldos, &apunts, &detall});
    }
};

BorderActual borderAgrupat()
{
    BorderActual b;
    b.idBorder = 1;
    b.CodiCedent = "00001";
    b.CodiDovrel = "";
    b.CodiBordero = "2024/1";
    b.DataBorder = DataAgrupat;
    b.TipusBorder = "P";
    b.Tipus = "FQS";
    b.CodiRam = "01";
    b.Finalitzat = true;
    return b;
}

// The date's 200 workbooks written anew, into a folder of the run's own.
Terra::Feina escriu(OficinaAgrupat& o)
{
    o.entorn.sessio.config.DocCompteFinancer = o.carpetaTanda("Comptes");
    return [&o](QString& e) {
        const DocumentsFets fets =
            GeneraCompteAgrupat(o.sessio(), borderAgrupat(), [](const Question&) { return true; });
        for (const DocumentFet& d : fets.documents)
            if (d.estat != DocumentFet::Estat::Escrit) {
                e = d.fitxer + ": " + d.motiu;
                return false;
            }
        if (fets.escrits().size() == o.mida.companyies()) return true;
        e = QString("%1 workbooks instead of %2").arg(fets.escrits().size()).arg(o.mida.companyies());
        return false;
    };
}

// The workbooks on the office ten times as large; the floor, the same on
// the standard office. Goal: at least 0.8 of its rate.
void BM_CompteAgrupat(benchmark::State& state)
{
    OficinaAgrupat& gran = OficinaCompartida<OficinaAgrupat>(10);
    DOVREL_BENCH_REQUIRE(gran, state);
    OficinaAgrupat& estandard = OficinaCompartida<OficinaAgrupat>(1);
    DOVREL_BENCH_REQUIRE(estandard, state);
    Terra terra(state);
    for (auto _ : state)
        if (!terra.obra(escriu(gran)) || !terra.terra(escriu(estandard))) return;
    terra.informa(gran.mida.companyies(), 1 / 0.8);
}

// The workbooks of the standard date, or of one of ten times as many
// companies, on an office of no other dates' scale.
void BM_CompteAgrupatCompanyies(benchmark::State& state)
{
    OficinaAgrupat& o = OficinaCompartida<OficinaAgrupat>(1, int(state.range(0)));
    DOVREL_BENCH_REQUIRE(o, state);
    OficinaAgrupat* estandard = OficinaEstandard<OficinaAgrupat>(state, 1, 1);
    if (estandard) DOVREL_BENCH_REQUIRE(*estandard, state);
    Terra terra(state);
    for (auto _ : state)
        if (!terra.obra(escriu(o)) || (estandard && !terra.referencia(escriu(*estandard)))) return;
    terra.informa(o.mida.companyies(), 0);
    ObjectiuCreixement(state);
}

} // namespace

BENCHMARK(BM_CompteAgrupat)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_CompteAgrupatCompanyies)
    ->Apply(CasosX1X10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
