/*
 * Checks how contracts are read, without opening a window: the list of years, the headers picked
 * by type and year, the detail rows of one contract and the width shared by two movement columns.
 * The database tests fill their own ProvaContractes; those on headers and details go through
 * FitxaContracte, opened with obre before filtra or llegeix is called. The table-driven tests take
 * their cases from the _data functions named like them.
 */
#include "ConsultaContractesTest.h"

#include "ProvaContractes.h"
#include "contracts/AmpladaGraella.h"
#include "contracts/ConsultaContractes.h"
#include "contracts/FitxaContracte.h"
#include "db/RowSet.h"

#include <QTest>

namespace {

// Three FQS of two years, a CQS, a FAY without a year.
void creaOficina(Connexio& c)
{
    // Inserted out of numeric order, so the sorted results expected below cannot come from the
    // order of insertion.
    creaContracte(c, {"MAD-01/0000003/24/01-FQS", "FQS", 2024, 3});
    creaContracte(c, {"MAD-01/0000001/24/01-FQS", "FQS", 2024, 1});
    creaContracte(c, {"MAD-01/0000002/22/01-FQS", "FQS", 2022, 2});
    creaContracte(c, {"BCN-02/0000004/23/01-CQS", "CQS", 2023, 4});
    creaContracte(c, {"BCN-02/0000005/00/01-FAY", "FAY", {}, 5});
}

// Joins the seven-digit numbers in the rowset's order: mid(7, 7) of MAD-01/0000003/24/01-FQS is
// 0000003. Without rows the result is an empty string.
QString codis(RowSet& rs)
{
    QStringList vistos;
    for (bool fila = rs.moveFirst(); fila && !rs.eof(); fila = rs.moveNext())
        vistos << rs.valor("Codi").toString().mid(7, 7);
    return vistos.join(',');
}

} // namespace

void ConsultaContractesTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// A contract without a year gives no entry.
void ConsultaContractesTest::yearsOldestFirst()
{
    ProvaContractes p;
    creaOficina(p.c());
    const Result<QStringList> anys = AnysContractes(p.c());
    QVERIFY(anys);
    // Five contracts give three entries: 2024 occurs twice and the FAY contract has no year.
    QCOMPARE(anys.value(), QStringList({"2022", "2023", "2024"}));
}

void ConsultaContractesTest::headersOfAChoice_data()
{
    QTest::addColumn<QString>("tipus");
    QTest::addColumn<QString>("any");
    QTest::addColumn<QString>("codis");
    // The pseudo-contract (no risk) is left out of "Todos" only.
    QTest::newRow("every type, every year") << "Todos"
                                            << "Todos"
                                            << "0000001,0000002,0000003,0000004,0000005";
    QTest::newRow("a type, every year") << "FQS"
                                        << "Todos"
                                        << "0000001,0000002,0000003";
    QTest::newRow("a type and a year") << "FQS"
                                       << "2024"
                                       << "0000001,0000003";
    QTest::newRow("a year alone") << "Todos"
                                  << "2023"
                                  << "0000004";
    QTest::newRow("no year chosen") << "FQS"
                                    << ""
                                    << "";
    QTest::newRow("a type without contracts") << "CSL"
                                              << "Todos"
                                              << "";
}

void ConsultaContractesTest::headersOfAChoice()
{
    QFETCH(QString, tipus);
    QFETCH(QString, any);
    QFETCH(QString, codis);
    ProvaContractes p;
    creaOficina(p.c());
    FitxaContracte fitxa(p.c());
    QVERIFY(fitxa.obre());
    // Opening alone loads no headers; they arrive with filtra.
    QCOMPARE(fitxa.capcaleres().recordCount(), 0);
    QVERIFY(fitxa.filtra(tipus, any));
    // The local codis made by QFETCH hides the helper of the same name, hence the leading ::.
    QCOMPARE(::codis(fitxa.capcaleres()), codis);
}

// Each detail is read for the code it is given, a code with a quote included.
void ConsultaContractesTest::detailsOfAContract()
{
    ProvaContractes p;
    const QString codi = "O'B-01/0000001/24/01-FQS";
    creaContracte(p.c(), {codi, "FQS", 2024, 1});
    creaContracte(p.c(), {"MAD-01/0000002/24/01-FQS", "FQS", 2024, 2});
    // Both contracts get the same rows, so a count of 1 proves that the read keeps to the code it
    // is given.
    for (const QString& k : {codi, QString("MAD-01/0000002/24/01-FQS")}) {
        ExecutaSQL(p.c(),
                   "INSERT INTO LlistaFitxers (Codi, Comptador, URLFitxer) "
                   "VALUES (?, 1, '/docs/nota.pdf')",
                   {k});
        ExecutaSQL(
            p.c(),
            "INSERT INTO HistoricFacturacio (CodiContracte, CodiAny, Import) VALUES (?, 2023, 10)",
            {k});
    }
    FitxaContracte fitxa(p.c());
    QVERIFY(fitxa.obre());
    QVERIFY(fitxa.llegeix(Detall::Fitxers, codi));
    QCOMPARE(fitxa.detall(Detall::Fitxers).recordCount(), 1);
    // Extensio is not among the inserted columns: /docs/nota.pdf yields it, in upper case.
    QCOMPARE(fitxa.detall(Detall::Fitxers).valor("Extensio").toString(), "PDF");
    QVERIFY(fitxa.llegeix(Detall::HistFacturacio, codi));
    QCOMPARE(fitxa.detall(Detall::HistFacturacio).recordCount(), 1);
    QVERIFY(fitxa.llegeix(Detall::Colocacio, codi));
    QCOMPARE(fitxa.detall(Detall::Colocacio).recordCount(), 0);
}

void ConsultaContractesTest::movementColumnsShareTheWidth_data()
{
    QTest::addColumn<int>("amplada");
    QTest::addColumn<int>("descripcio");
    QTest::addColumn<int>("observacions");
    // The other columns take 4400: 7095 - 4400 = 2695, split into 1347 and 1348, the odd unit
    // going to the second.
    QTest::newRow("design width") << 7095 << 1347 << 1348;
    // 20000 - 4400 = 15600. Half would be 7800, so the first column stops at 5000 and the second
    // takes the other 10600.
    QTest::newRow("wide screen: at most 5000") << 20000 << 5000 << 10600;
    // 3000 is less than 4400; both widths stop at 0 instead of turning negative.
    QTest::newRow("narrower than the fixed columns") << 3000 << 0 << 0;
}

void ConsultaContractesTest::movementColumnsShareTheWidth()
{
    QFETCH(int, amplada);
    QFETCH(int, descripcio);
    QFETCH(int, observacions);
    QCOMPARE(ColumnesMoviments(amplada), qMakePair(descripcio, observacions));
}
