/*
 * Turns export filters into a query with PreparaExportacio and checks which of the three lines in
 * ProvaExportacio it selects, or which message refuses it. Two tables, Casos and Refusos, hold the
 * cases; a data slot passes the index of a case, and the test applies its function to default
 * filters before preparing the query. Accepted queries are run through ids(), so the cases judge
 * the rows returned and not the wording of the SQL.
 */
#include "ExportacioMovimentsTest.h"

#include "FallesProva.h"
#include "ProvaExportacio.h"
#include "moviments/ExportaMoviments.h"
#include "moviments/ExportacioMoviments.h"
#include "moviments/ExportacioMovimentsDialegs.h"

#include <QTest>
#include <functional>

namespace {

using Prepara = std::function<void(FiltresExportacio&)>;

// A case starts from default filters and prepara changes what it needs. The expected idMED values
// are joined by commas in rising order, and an empty string means that no row is chosen. Leaving
// out the last field expects the cedent's side, which is what the default filters give.
struct Cas {
    const char* nom;
    Prepara prepara;
    const char* ids;
    bool costatCedent = true;
};

const Cas Casos[] = {
    {"defaults: every line in the dates", [](FiltresExportacio&) {}, "1,2,3"},
    {"a reinsurer, any", [](FiltresExportacio& f) { f.tipusCia = f.Reasseguradora; }, "1,3", false},
    {"a producer, any", [](FiltresExportacio& f) { f.tipusCia = f.Productor; }, "2"},
    {"a provider, any", [](FiltresExportacio& f) { f.tipusCia = f.Proveidor; }, "2", false},
    {"one reinsurer",
     [](FiltresExportacio& f) {
         f.tipusCia = f.Reasseguradora;
         f.companyia = "00003";
     },
     "1,3", false},
    {"one cedent", [](FiltresExportacio& f) { f.companyia = "00001"; }, "1,2,3"},
    {"a counterpart of kind A adds nothing", [](FiltresExportacio& f) { f.contraria = "00009"; },
     "1,2,3"},
    {"a reinsurer as counterpart", [](FiltresExportacio& f) { f.contraria = "00003"; }, "1,3"},
    {"a provider as counterpart", [](FiltresExportacio& f) { f.contraria = "00004"; }, "2"},
    {"a contract overrides the type",
     [](FiltresExportacio& f) {
         f.contracte = "MAD-01/0000001/24/01-FQS";
         f.tipusContracte = "CQS";
     },
     "1,2"},
    {"a contract type", [](FiltresExportacio& f) { f.tipusContracte = "CQS"; }, "3"},
    {"a branch", [](FiltresExportacio& f) { f.ram = "INC"; }, "1,2"},
    {"a reference with a quote", [](FiltresExportacio& f) { f.referencia = "O'Brien"; }, "1"},
    {"a quote cannot widen the reference",
     [](FiltresExportacio& f) { f.referencia = "x' Or 'a'='a"; }, ""},
    {"a movement type", [](FiltresExportacio& f) { f.tipusMoviment = "SI"; }, "2"},
    {"a general number", [](FiltresExportacio& f) { f.numGeneral = " 3 "; }, "3"},
    {"a settlement type", [](FiltresExportacio& f) { f.tipusLiquidacio = 1; }, "2"},
    {"issued to settled leaves the cancelled out",
     [](FiltresExportacio& f) {
         f.estats = {1, 6, 0, 6};
     },
     "1,2"},
    {"the counterpart's status range",
     [](FiltresExportacio& f) {
         f.estats = {0, 6, 1, 6};
     },
     "1,2"},
    {"pending in bordereaux", [](FiltresExportacio& f) { f.Tipus = 1; }, "2,3"},
    {"pending, no status range applied",
     [](FiltresExportacio& f) {
         f.Tipus = 1;
         f.estats = {1, 6, 1, 6};
     },
     "2,3"},
    {"start dates", [](FiltresExportacio& f) { f.dates[1] = "31/03/2024"; }, "1"},
    {"claim dates ticked",
     [](FiltresExportacio& f) {
         f.filtra[f.Sinistre] = true;
         f.dates[2] = "01/04/2024";
         f.dates[3] = "30/04/2024";
     },
     "2"},
    {"claim dates not ticked",
     [](FiltresExportacio& f) {
         f.dates[2] = "01/04/2024";
         f.dates[3] = "30/04/2024";
     },
     "1,2,3"},
};

struct Refus {
    const char* nom;
    Prepara prepara;
    QString missatge;
};

// Must stay above Refusos: objects in one source file are initialised from top to bottom, and the
// table copies this string while it is being built.
const QString Rang = QStringLiteral("'Desde estado' no puede ser mayor que 'Hasta Estado'");

// Several cases carry two faults to pin down the order of the checks: an empty date wins over an
// unknown branch, and a reversed range wins over a general number that is not whole. Dates are
// checked even when their frame is not ticked, and ranges even when Tipus 1 means they will not be
// applied.
const Refus Refusos[] = {
    {"a date of a frame not ticked", [](FiltresExportacio& f) { f.dates[7] = "31/02/2051"; },
     "Fecha incorrecta"},
    {"the dates first",
     [](FiltresExportacio& f) {
         f.dates[4] = "";
         f.ram = "XXX";
     },
     "Fecha incorrecta"},
    {"a branch", [](FiltresExportacio& f) { f.ram = "XXX"; }, "Ramo inexistente"},
    {"a contract", [](FiltresExportacio& f) { f.contracte = "NO-EXISTE"; }, "Contrato inexistente"},
    {"a company", [](FiltresExportacio& f) { f.companyia = "99999"; }, "Compañía inexistente"},
    {"a counterpart", [](FiltresExportacio& f) { f.contraria = "99999"; },
     "Compañía contraria inexistente"},
    {"a movement type", [](FiltresExportacio& f) { f.tipusMoviment = "ZZ"; },
     "Tipo de movimiento inexistente"},
    {"the own side's range reversed",
     [](FiltresExportacio& f) {
         f.estats = {3, 2, 0, 6};
     },
     Rang},
    {"the counterpart's range reversed",
     [](FiltresExportacio& f) {
         f.estats = {0, 6, 6, 5};
     },
     Rang},
    {"a reversed range, pending in bordereaux",
     [](FiltresExportacio& f) {
         f.Tipus = 1;
         f.estats = {0, 6, 6, 5};
     },
     Rang},
    {"the general number after the ranges",
     [](FiltresExportacio& f) {
         f.numGeneral = "3a";
         f.estats = {1, 0, 0, 6};
     },
     Rang},
    {"a general number not whole", [](FiltresExportacio& f) { f.numGeneral = "3a"; },
     "Valor incorrecto"},
    {"a general number with a condition", [](FiltresExportacio& f) { f.numGeneral = "1 Or 1=1"; },
     "Valor incorrecto"},
};

QString ids(Connexio& c, const Sentencia& s)
{
    QStringList out;
    // The prepared query runs as a subquery with its own bound values, so it must stay valid
    // inside parentheses. Some engines demand the alias x. The outer order makes the joined text
    // the same on any engine.
    Result<QSqlQuery> q =
        c.consulta("SELECT idMED FROM (" + s.sql + ") x ORDER BY idMED", s.valors);
    // The angle brackets keep an engine error from matching a list of numbers, and the failed
    // comparison then prints the reason.
    if (!q) return "<" + q.failure().message() + ">";
    while (q.value().next())
        out << q.value().value(0).toString();
    return out.join(',');
}

} // namespace

void ExportacioMovimentsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void ExportacioMovimentsTest::rowsChosen_data()
{
    QTest::addColumn<int>("cas");
    // The row carries an index because a case holds a std::function and would otherwise need to be
    // registered as a metatype to travel through QFETCH.
    for (int i = 0; i < int(std::size(Casos)); ++i)
        QTest::newRow(Casos[i].nom) << i;
}

// The filters reach the query with every typed value bound, in the office's
// order, and the side follows the company kind.
void ExportacioMovimentsTest::rowsChosen()
{
    QFETCH(int, cas);
    ProvaExportacio p;
    FiltresExportacio f;
    Casos[cas].prepara(f);
    const auto consulta = PreparaExportacio(p.sessio.connexio(), p.dialegs, p.rellotge, f);
    // Compared before the result is tested, so that an unexpected refusal prints its message. The
    // QVERIFY after it leaves the function when there is no query, which protects the dereferences
    // below.
    QCOMPARE(p.dialegs.texts(), QStringList());
    QVERIFY(consulta);
    QVERIFY(consulta->sentencia.sql.startsWith(ConsultaExportacioMoviments(p.c().dialecte())));
    QCOMPARE(ids(p.c(), consulta->sentencia), Casos[cas].ids);
    QCOMPARE(consulta->costatCedent, Casos[cas].costatCedent);
}

void ExportacioMovimentsTest::refused_data()
{
    QTest::addColumn<int>("cas");
    for (int i = 0; i < int(std::size(Refusos)); ++i)
        QTest::newRow(Refusos[i].nom) << i;
}

// The first check that fails says why and nothing is exported.
void ExportacioMovimentsTest::refused()
{
    QFETCH(int, cas);
    ProvaExportacio p;
    FiltresExportacio f;
    Refusos[cas].prepara(f);
    QVERIFY(!PreparaExportacio(p.sessio.connexio(), p.dialegs, p.rellotge, f));
    // The list must hold exactly one message: the checks stop at the first failure and do not
    // gather the rest.
    QCOMPARE(p.dialegs.texts(), QStringList{Refusos[cas].missatge});
    QCOMPARE(p.dialegs.missatges.first().icona, Dialegs::Icona::Error);
}

// A table of codes that cannot be read is told as the engine tells it, not
// taken for a code that does not exist.
void ExportacioMovimentsTest::unreadableCodesAreNotMissingOnes()
{
    ProvaExportacio p;
    FiltresExportacio f;
    f.ram = "INC";
    TallaLectura(p.c(), "Rams");
    // This overload takes no dialogs and hands the failure back, so its code and text can be
    // examined. The branch is one that exists, which leaves the unreadable table as the sole
    // reason to fail. Engines may change the case of table names, hence the search without case.
    const Result<ConsultaExportacio> consulta = PreparaExportacio(p.c(), p.rellotge, f);
    QVERIFY(!consulta);
    QVERIFY(!consulta.failure().code().isEmpty());
    QVERIFY(consulta.failure().text().contains("Rams", Qt::CaseInsensitive));
    QCOMPARE(p.dialegs.texts(), QStringList());
}
