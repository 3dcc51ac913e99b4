/*
 * Checks the summary of how a contract is placed among its reinsurers, and the pie that draws it.
 * Lines go into a ProvaResum's database through afegeixLinies, CalculaResumColocacio turns them
 * into figures and slices for a contract, an order and a premium, and the results are compared
 * with values worked out by hand. The chart test uses no database: it hands slices straight to
 * GraficColocacio and reads back the series, angles and legend. A slice's start and size are
 * percentages of the circle in both halves.
 */
#include "ResumColocacioTest.h"

#include "ImportProva.h"
#include "ProvaResum.h"
#include "contracts/GraficColocacio.h"
#include "contracts/ResumColocacio.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QTest>

namespace {

// Leaves the remaining fields at LiniaProva's defaults. The slice texts expected further down
// count on the default reinsurer's name, REASEG.
LiniaProva linia(double percentatge, double marge)
{
    LiniaProva l;
    l.percentatge = percentatge;
    l.comisioReasseguradora = marge;
    return l;
}

// Shares of 1 to 12 add up to 78, and there are two lines more than the ten slices that the
// summary gives.
LiniesProva dotzeLinies()
{
    LiniesProva linies;
    for (int i = 1; i <= 12; ++i)
        linies << linia(i, 10);
    return linies;
}

} // namespace

void ResumColocacioTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// Each row gives the lines, order and premium, then the figures expected. The rates are averages
// weighted by share and divided by the share placed, not by 100, and the premium of the order is
// premium × order / 100.
void ResumColocacioTest::figures_data()
{
    QTest::addColumn<LiniesProva>("linies");
    QTest::addColumn<double>("ordre");
    QTest::addColumn<Import>("prima");
    QTest::addColumn<double>("colocat");
    QTest::addColumn<Import>("importCorretatge");
    QTest::addColumn<double>("corretatge");
    QTest::addColumn<double>("comisioCedent");
    QTest::addColumn<double>("comisioDovrel");
    QTest::addColumn<Import>("primaOrdre");
    QTest::addColumn<int>("porcions");

    // 10.000 × 50 % × 15 % = 750. Only half is placed, yet the rates stay 15 and 10, because 50 ×
    // 15 / 50 = 15.
    LiniaProva marge15{50, 20.0, 5.0, 10.0, {}, "REASEG", {}};
    QTest::newRow("margin 20 + 5 - 10 on half of 10.000")
        << LiniesProva{marge15} << 100.0 << imp("10.000") << 50.0 << imp("750") << 15.0 << 10.0
        << 0.0 << imp("10.000") << 1;
    QTest::newRow("premium 0 still gives the rate")
        << LiniesProva{linia(100, 12)} << 100.0 << imp("0") << 100.0 << imp("0") << 12.0 << 0.0
        << 0.0 << imp("0") << 1;
    // 1 to 12 % at 10 %: 78 % placed, 7.800 × 10 % of 100.000 / 100.
    QTest::newRow("twelve lines: ten slices, sums over twelve")
        << dotzeLinies() << 100.0 << imp("100.000") << 78.0 << imp("7.800") << 10.0 << 0.0 << 0.0
        << imp("100.000") << 10;
    // A Null part counts as 0 in the margin: 15 − 5 − 2 = 8 here and 10 + 1 = 11 on the line
    // after. The cedent's 5 on 40 of 100 gives 2, the 2 beside it gives 0,8, and the order's
    // premium is 1.000 × 80 % = 800.
    LiniaProva cedents{40, 15.0, {}, 5.0, 2.0, "A", {}};
    LiniaProva senseCedents{60, 10.0, 1.0, {}, {}, "B", {}};
    // Margins 8 and 11: (40 × 8 + 60 × 11) / 100 = 9,8; 1.000 × 9,8 / 100.
    QTest::newRow("commissions weighted by share")
        << LiniesProva{cedents, senseCedents} << 80.0 << imp("1.000") << 100.0 << imp("98") << 9.8
        << 2.0 << 0.8 << imp("800") << 2;
    // With nothing placed there is no share to divide by, so the rates must come out as 0. The
    // order's premium does not depend on the lines: 2.500,50 × 40 % = 1.000,20.
    QTest::newRow("no lines") << LiniesProva{} << 40.0 << imp("2.500,50") << 0.0 << imp("0") << 0.0
                              << 0.0 << 0.0 << imp("1.000,20") << 0;
    // An order of 0 gives no slices although a line of 50 is placed, since a slice is a line's
    // part of the order.
    LiniaProva nul{50, {}, {}, {}, {}, "NUL", {}};
    QTest::newRow("order 0 and a Null commission")
        << LiniesProva{nul} << 0.0 << imp("1.000") << 50.0 << imp("0") << 0.0 << 0.0 << 0.0
        << imp("0") << 0;
    // 3 × 33,3333 % of 0,10 is 0,0099999: each line keeps 0,0033 of it.
    QTest::newRow("amount rounded after each line")
        << LiniesProva{linia(33.3333, 100), linia(33.3333, 100), linia(33.3333, 100)} << 100.0
        << imp("0,01") << 99.9999 << imp("0,0099") << 99.000099 << 0.0 << 0.0 << imp("0,01") << 3;
}

// The header's figures, to the cent and the rate's fourth decimal.
void ResumColocacioTest::figures()
{
    QFETCH(LiniesProva, linies);
    QFETCH(double, ordre);
    QFETCH(Import, prima);
    ProvaResum p;
    afegeixLinies(p.c(), "C1", linies);
    // A second contract with a very different margin: if the calculation did not filter by
    // contract, the placed share would be 10 too high in every row.
    afegeixLinies(p.c(), "C2", {linia(10, 50)});
    const Result<ResumColocacio> r = CalculaResumColocacio(p.c(), "C1", ordre, prima);
    // The ternary asks for failure() only when there is one, whenever the macro evaluates its
    // message.
    QVERIFY2(r.ok(), qPrintable(r.ok() ? "" : r.failure().message()));
    QTEST(r->Colocat, "colocat");
    QTEST(r->ImportCorretatge, "importCorretatge");
    QFETCH(double, corretatge);
    // The rate is a quotient, so it is compared in whole ten-thousandths: 99,000099 becomes 990001
    // on both sides. That value comes from the rounded amount, 0,0099 / (0,01 × 99,9999 %).
    QCOMPARE(qRound64(r->Corretatge * 1e4), qRound64(corretatge * 1e4));
    QTEST(r->ComisioCedent, "comisioCedent");
    QTEST(r->ComisioDovrel, "comisioDovrel");
    QTEST(r->PrimaOrdre, "primaOrdre");
    QTEST(int(r->porcions.size()), "porcions");
}

// 60 and 40 of an order of 100 fill the circle, the larger first; a line
// with no reinsurer's name shows its intermediary's; one line as large as an
// order of 50 is the whole circle.
void ResumColocacioTest::slicesFollowTheLargestLines()
{
    ProvaResum p;
    // The smaller line is inserted first, so the order of the slices can only come from their
    // size.
    LiniaProva menor{40, 10.0, {}, {}, {}, "", "INTERMEDIARIO"};
    LiniaProva major{60, 10.0, {}, {}, {}, "REASEGURADORA", "NO"};
    afegeixLinies(p.c(), "C1", {menor, major});
    afegeixLinies(p.c(), "C2", {linia(50, 10)});

    const Result<ResumColocacio> r = CalculaResumColocacio(p.c(), "C1", 100, imp("1.000"));
    QVERIFY(r.ok());
    QCOMPARE(r->porcions.size(), 2);
    const Porcio& a = r->porcions[0];
    const Porcio& b = r->porcions[1];
    QCOMPARE(a.text, "60,0000%: REASEGURADORA");
    QCOMPARE(b.text, "40,0000%: INTERMEDIARIO");
    QCOMPARE(a.color, QColor(128, 0, 0));
    QCOMPARE(b.color, QColor(0, 128, 0));
    QCOMPARE(a.inici, 0.0f);
    QCOMPARE(a.mida, 60.0f);
    // Each slice starts where the one before it ends, here at 0 + 60.
    QCOMPARE(b.inici, 60.0f);
    QCOMPARE(b.mida, 40.0f);

    const Result<ResumColocacio> ple = CalculaResumColocacio(p.c(), "C2", 50, imp("1.000"));
    QVERIFY(ple.ok());
    QCOMPARE(ple->porcions.size(), 1);
    QCOMPARE(ple->porcions[0].mida, 100.0f);

    // Uses a database of its own because C1 already has lines in p. The result outlives that
    // database, so it must hold its slices by value.
    const Result<ResumColocacio> dotze = [&] {
        ProvaResum q;
        afegeixLinies(q.c(), "C1", dotzeLinies());
        return CalculaResumColocacio(q.c(), "C1", 100, imp("1.000"));
    }();
    QVERIFY(dotze.ok());
    QCOMPARE(dotze->porcions.first().text, "12,0000%: REASEG");
    // The ten largest of twelve are kept, 12 down to 3, and the lines of 2 and 1 get no slice. The
    // last starts after 12 + 11 + … + 4 = 72.
    QCOMPARE(dotze->porcions.last().text, "3,0000%: REASEG");
    QCOMPARE(dotze->porcions.last().color, QColor(255, 255, 0));
    QCOMPARE(dotze->porcions.last().inici, 72.0f);
}

// The pie draws each slice over its own angle, anticlockwise from three
// o'clock, and leaves the rest of the circle empty; the legend lines keep
// the slices' order and colours.
void ResumColocacioTest::chartDrawsTheSlices()
{
    GraficColocacio grafic;
    grafic.resize(470, 200);
    grafic.show();
    grafic.dibuixa(
        {{QColor(128, 0, 0), 0, 50, "50,0000%: A"}, {QColor(0, 128, 0), 50, 25, "25,0000%: B"}});
    QList<QAbstractSeries*> series = grafic.chart()->series();
    // Each slice is a pie series of its own, which is what lets it have its own start and end
    // angle.
    QCOMPARE(series.size(), 2);
    auto* a = qobject_cast<QPieSeries*>(series[0]);
    auto* b = qobject_cast<QPieSeries*>(series[1]);
    QVERIFY(a && b);
    // Qt counts degrees clockwise from twelve o'clock, so three o'clock is 90 and a percentage p
    // lies at 90 − 3,6 × p. The slice from 0 to 50 therefore ends at 90 and starts at −90; the one
    // from 50 to 75 runs from −90 back to −180.
    QCOMPARE(a->pieStartAngle(), -90.0);
    QCOMPARE(a->pieEndAngle(), 90.0);
    QCOMPARE(b->pieStartAngle(), -180.0);
    QCOMPARE(b->pieEndAngle(), -90.0);
    QCOMPARE(a->slices().first()->color(), QColor(128, 0, 0));
    const QList<QLegendMarker*> llegenda = grafic.chart()->legend()->markers();
    QCOMPARE(llegenda.size(), 2);
    QCOMPARE(llegenda[1]->label(), "25,0000%: B");
    QCOMPARE(llegenda[1]->labelBrush().color(), QColor(0, 128, 0));

    // Drawing again replaces the earlier series instead of adding to them. The text says 50 %
    // while the size is 100, which shows that the angle comes from the size.
    grafic.dibuixa({{QColor(0, 0, 128), 0, 100, "50,0000%: C"}});
    series = grafic.chart()->series();
    QCOMPARE(series.size(), 1);
    auto* ple = qobject_cast<QPieSeries*>(series[0]);
    // A full slice must span 360 degrees and not collapse to 0 because its two ends meet.
    QCOMPARE(ple->pieEndAngle() - ple->pieStartAngle(), 360.0);

    grafic.neteja();
    QVERIFY(grafic.chart()->series().isEmpty());
}
