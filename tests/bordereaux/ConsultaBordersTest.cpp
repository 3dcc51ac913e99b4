/*
 * Checks which bordereaux the queries return for a year and a "modifiable only" flag. The same
 * five sample rows go through two filters that read the year differently: ConsultaBorders takes it
 * from the code, FiltreLlistaBorders from the date. Further tests cover the years on offer and the
 * line count. Both filters yield SQL plus bound values, which must be passed on together.
 */
#include "ConsultaBordersTest.h"

#include "ProvaBorders.h"
#include "app/Llista.h"
#include "bordereaux/ConsultaBorders.h"

#include <QTest>

namespace {

// 1 is coded in 2005 and dated in 2006; 2 is finalised, 3 open, 4 transferred
// unfinalised (no longer modifiable); 5 is of 2007 and has two lines.
void creaBordersConsulta(Connexio& c)
{
    // This row tells the two meanings of the year apart: it belongs to 2005 by code and to 2006 by
    // date.
    creaBorder(c, {1, "2005/4", QDate(2006, 1, 15)});
    creaBorder(c, {2, "2006/1", QDate(2006, 2, 1), 0, 1});
    creaBorder(c, {3, "2006/2", QDate(2006, 3, 1)});
    creaBorder(c, {4, "2006/3", QDate(2006, 4, 1), 0, 0});
    creaBorder(c, {5, "2007/1", QDate(2007, 1, 31)});
    // Two lines on one bordereau would make it appear twice if a join to the lines were not
    // reduced to one row.
    creaLinia(c, 5, 50);
    creaLinia(c, 5, 51);
}

} // namespace

void ConsultaBordersTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void ConsultaBordersTest::headers_data()
{
    QTest::addColumn<QString>("any");
    QTest::addColumn<bool>("modificables");
    QTest::addColumn<QString>("esperats");
    QTest::newRow("2005 by its code") << "2005" << true << "1";
    QTest::newRow("2006, modifiable") << "2006" << true << "3";
    QTest::newRow("2006, all") << "2006" << false << "2,3,4";
    // An empty year means no restriction by year; the flag still drops 2 and 4.
    QTest::newRow("every year, modifiable") << "" << true << "1,3,5";
    QTest::newRow("every year, all") << "" << false << "1,2,3,4,5";
    QTest::newRow("a year of none") << "1999" << false << "";
}

// The headers the window browses: the year by the code, "Modificables"
// never a finalised or transferred one.
void ConsultaBordersTest::headers()
{
    QFETCH(QString, any);
    QFETCH(bool, modificables);
    QFETCH(QString, esperats);
    ProvaBorders p;
    creaBordersConsulta(p.c());
    const Sentencia s = ConsultaBorders(p.c().dialecte(), {any, modificables});
    // The query is wrapped as a subselect so that the test can pick the number and impose its own
    // order.
    QCOMPARE(ids(p.c(), "SELECT idBorder FROM (" + s.sql + ") b ORDER BY idBorder", s.valors),
             esperats);
}

void ConsultaBordersTest::listBorder_data()
{
    QTest::addColumn<QString>("any");
    QTest::addColumn<bool>("modificables");
    QTest::addColumn<QString>("esperats");
    // Number 1 is coded 2005 but dated 15 January 2006, so here 2005 finds nothing and 2006
    // includes it.
    QTest::newRow("2005, none dated so") << "2005" << true << "";
    QTest::newRow("2006 by the dates, modifiable") << "2006" << true << "1,3";
    QTest::newRow("2006 by the dates, all") << "2006" << false << "1,2,3,4";
    QTest::newRow("every year, modifiable") << "" << true << "1,3,5";
    QTest::newRow("every year, all") << "" << false << "1,2,3,4,5";
}

// The list "Border" with the window's filter runs on both engines: there the
// year is the date's, and a bordereau with several lines is listed once.
void ConsultaBordersTest::listBorder()
{
    QFETCH(QString, any);
    QFETCH(bool, modificables);
    QFETCH(QString, esperats);
    ProvaBorders p;
    creaBordersConsulta(p.c());
    Llista llista;
    QVERIFY(llista.llegeix(p.c(), "Border", {"idBorder"}));
    // The key must be the first column, because "Order By 1" below sorts by position and the
    // expected lists are in idBorder order.
    QCOMPARE(llista.columnaClau(0), 0);
    const Sentencia filtre = FiltreLlistaBorders(p.c().dialecte(), {any, modificables});
    QCOMPARE(ids(p.c(), llista.consulta(filtre.sql) + " Order By 1", filtre.valors), esperats);
}

void ConsultaBordersTest::yearsOfDates()
{
    ProvaBorders p;
    // A failure is turned into a list holding its message, so the comparison shows the reason
    // instead of dereferencing an empty Result.
    const auto anys = [&p] {
        const Result<QStringList> llegits = AnysBorders(p.c());
        return llegits ? *llegits : QStringList{llegits.failure().message()};
    };
    QCOMPARE(anys(), QStringList());
    creaBordersConsulta(p.c());
    // A bordereau without date adds no year, even though its code says 2008. The four dated in
    // 2006 give that year once.
    creaBorder(p.c(), {6, "2008/1", QDate()});
    QCOMPARE(anys(), QStringList({"2006", "2007"}));
}

void ConsultaBordersTest::linesCounted()
{
    ProvaBorders p;
    creaBordersConsulta(p.c());
    // Number 1 has no lines, which must count as a successful 0 and not as a failure.
    for (const auto& [id, n] : {std::pair{5, 2}, std::pair{1, 0}}) {
        const Result<qint64> comptades = NombreLinies(p.c(), id);
        QVERIFY(comptades);
        QCOMPARE(*comptades, qint64(n));
    }
}
