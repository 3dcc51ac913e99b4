/*
 * Checks the totals of a contract's movements and the flag for an overdue premium. Small builders
 * shape MovimentProva records, afegeixMoviments inserts them into a ProvaResum's database, and
 * RecalculaTotals or ComprovaPPWVencit works out the result for contract C1. Both tests also
 * insert movements of a contract C2, so a query that ignored the code would give a different
 * answer. Two of the totals may be absent, and the tests write that as an empty text, which is not
 * the same as 0.
 */
#include "TotalsContracteTest.h"

#include "ImportProva.h"
#include "ProvaResum.h"
#include "contracts/TotalsContracte.h"

#include <QTest>

namespace {

// The contract's code is left at its default, which the tests read as C1. canviSigne 1 turns the
// sign of the amount: a P with it lowers the premium, whereas an S or R entered with it raises the
// total of claims or reserves.
MovimentProva mov(const char* acumulacio, const char* import, int canviSigne = 0)
{
    MovimentProva m;
    m.acumulacio = acumulacio;
    m.import = imp(import);
    m.canviSigne = canviSigne;
    return m;
}

// Takes the movement by value and returns the changed copy, as the next two do, so the builders
// can be nested. With compta 0 the sum is stored but must not be counted.
MovimentProva ambSumaAssegurada(MovimentProva m, const char* suma, int compta = 1)
{
    m.sumaAssegurada = imp(suma);
    m.sumaAsseguradaSuma = compta;
    return m;
}

// Takes the amount out of the totals only; the movement's sum insured still counts if it is marked
// to.
MovimentProva sense(MovimentProva m)
{
    m.importTotalSuma = 0;
    return m;
}

MovimentProva anulat(MovimentProva m)
{
    m.anulat = 1;
    return m;
}

} // namespace

void TotalsContracteTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// PS is the premium less the claims, and PSR takes off the reserves as well: in the first row
// 1.000 − 400 = 600 and 600 − 100 = 500.
void TotalsContracteTest::totals_data()
{
    QTest::addColumn<MovimentsProva>("moviments");
    // Empty for none: the box keeps what was typed.
    QTest::addColumn<QString>("sumaAssegurada");
    QTest::addColumn<QString>("prima");
    QTest::addColumn<Import>("sinistres");
    QTest::addColumn<Import>("reserves");
    QTest::addColumn<Import>("ps");
    QTest::addColumn<Import>("psr");

    QTest::newRow("premium, claim and reserve")
        << MovimentsProva{mov("P", "1.000"), mov("S", "400", 1), mov("R", "100", 1)} << ""
        << "1.000,00" << imp("400") << imp("100") << imp("600") << imp("500");
    QTest::newRow("a return premium lowers the premium")
        << MovimentsProva{mov("P", "1.000"), mov("P", "250,25", 1)} << ""
        << "749,75" << imp("0") << imp("0") << imp("749,75") << imp("749,75");
    QTest::newRow("ImportTotalSuma 0 and SumaAsseguradaSuma 0 count in nothing")
        << MovimentsProva{ambSumaAssegurada(mov("P", "1.000"), "50.000"),
                          ambSumaAssegurada(sense(mov("P", "300")), "20.000", 0),
                          sense(mov("S", "70", 1))}
        << "50.000,00"
        << "1.000,00" << imp("0") << imp("0") << imp("1.000") << imp("1.000");
    // Cancelling beats the other marks: the 9 of sum insured is flagged to count, yet the total is
    // absent and not 9 or 0.
    QTest::newRow("a cancelled movement counts in nothing")
        << MovimentsProva{mov("P", "1.000"), anulat(ambSumaAssegurada(mov("P", "5"), "9")),
                          anulat(mov("S", "400", 1))}
        << ""
        << "1.000,00" << imp("0") << imp("0") << imp("1.000") << imp("1.000");
    // A movement with an empty group is added to the reserves: 100 + 50,5 = 150,5, hence 1.000 −
    // 200 − 150,5 = 649,5.
    QTest::newRow("R and empty groups both reserves")
        << MovimentsProva{mov("P", "1.000"), mov("R", "100", 1), mov("", "50,5", 1),
                          mov("S", "200", 1)}
        << ""
        << "1.000,00" << imp("200") << imp("150,5") << imp("800") << imp("649,5");
    // With no movement left that counts, the premium is absent while the claims, the reserves and
    // both differences are 0.
    QTest::newRow("only cancelled movements") << MovimentsProva{anulat(mov("P", "1.000"))} << ""
                                              << "" << imp("0") << imp("0") << imp("0") << imp("0");
    // The sum insured follows the sign as well: 100.000,0001 − 0,0002 = 99.999,9999, which is
    // right only if all four decimals are kept. Both movements stay out of the amounts, so the
    // premium is absent.
    QTest::newRow("sum insured signed")
        << MovimentsProva{ambSumaAssegurada(sense(mov("P", "0")), "100.000,0001"),
                          ambSumaAssegurada(sense(mov("P", "0", 1)), "0,0002")}
        << "99.999,9999"
        << "" << imp("0") << imp("0") << imp("0") << imp("0");
}

// The header's totals to the ten-thousandth on both engines; another
// contract's movements never count.
void TotalsContracteTest::totals()
{
    QFETCH(MovimentsProva, moviments);
    ProvaResum p;
    afegeixMoviments(p.c(), moviments);
    // One premium with a sum insured and one claim of C2, so that each kind of total would move if
    // the code were ignored.
    MovimentProva altre = ambSumaAssegurada(mov("P", "7"), "7");
    altre.codi = "C2";
    afegeixMoviments(p.c(), {altre, [] {
                                 MovimentProva m = mov("S", "3", 1);
                                 m.codi = "C2";
                                 return m;
                             }()});

    const Result<TotalsContracte> t = RecalculaTotals(p.c(), "C1");
    QVERIFY2(t.ok(), qPrintable(t.ok() ? "" : t.failure().message()));
    // Turns an absent total into the empty text used by the data rows, since a 0 would read as
    // 0,00.
    const auto text = [](const std::optional<Import>& i) { return i ? i->text() : QString(); };
    QTEST(text(t->SumaAsseguradaImport), "sumaAssegurada");
    QTEST(text(t->PrimaTotal), "prima");
    QTEST(t->SumaSinistres, "sinistres");
    QTEST(t->SumaReserves, "reserves");
    QTEST(t->DiferenciaPS, "ps");
    QTEST(t->DiferenciaPSR, "psr");
}

// A premium is overdue when it is unpaid, its comunicacio is P and its initial date is on or
// before today less the days allowed.
void TotalsContracteTest::overduePremium_data()
{
    QTest::addColumn<QDate>("inicial");
    QTest::addColumn<int>("pagat");
    QTest::addColumn<int>("anulat");
    QTest::addColumn<QString>("comunicacio");
    QTest::addColumn<int>("dies");
    QTest::addColumn<bool>("vencit");
    // Has to be the same date as the one on ProvaResum's clock, because the rows on either side of
    // the limit differ by a single day.
    const QDate avui(2024, 6, 1);
    // The limit day itself counts: 1 June less 30 days is 2 May, which is overdue, while 3 May in
    // the next row is not.
    QTest::newRow("dated today less the days") << avui.addDays(-30) << 0 << 0 << "P" << 30 << true;
    QTest::newRow("one day later") << avui.addDays(-29) << 0 << 0 << "P" << 30 << false;
    QTest::newRow("paid") << avui.addDays(-90) << 1 << 0 << "P" << 30 << false;
    QTest::newRow("days 0, dated today") << avui << 0 << 0 << "P" << 0 << true;
    QTest::newRow("days 0, dated tomorrow") << avui.addDays(1) << 0 << 0 << "P" << 0 << false;
    // Here a cancelled movement still counts, unlike in the totals above.
    QTest::newRow("cancelled, unpaid") << avui.addDays(-60) << 0 << 1 << "P" << 30 << true;
    QTest::newRow("not a premium under warranty")
        << avui.addDays(-60) << 0 << 0 << "N" << 30 << false;
}

// The flag from today's date on the session's clock.
void TotalsContracteTest::overduePremium()
{
    QFETCH(QDate, inicial);
    QFETCH(int, pagat);
    QFETCH(int, anulat);
    QFETCH(QString, comunicacio);
    QFETCH(int, dies);
    ProvaResum p;
    MovimentProva m = mov("P", "100");
    m.inicial = inicial;
    m.pagat = pagat;
    m.anulat = anulat;
    m.comunicacio = comunicacio;
    // C2 gets an old, unpaid P premium whatever the row says, so each row that expects false would
    // turn true if the contract's code were not looked at.
    MovimentProva altre = m;
    altre.codi = "C2";
    altre.inicial = QDate(2000, 1, 1);
    altre.pagat = 0;
    altre.comunicacio = "P";
    afegeixMoviments(p.c(), {m, altre});

    const Result<bool> r = ComprovaPPWVencit(p.c(), p.rellotge, "C1", dies);
    QVERIFY2(r.ok(), qPrintable(r.ok() ? "" : r.failure().message()));
    QTEST(*r, "vencit");
}
