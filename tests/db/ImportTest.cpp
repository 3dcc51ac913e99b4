/*
 * Checks Import, an amount counted in ten-thousandths within 64 bits, from typed text through
 * arithmetic and formatting to SQL and back. The table-driven tests take their rows from the _data
 * slot of the same name and compare with deu() or with an expected text read by Import::llegeix(),
 * so a failure in the reading tests comes first when several fail. The tests that need an engine
 * each open their own BaseDadesProva and first insert the contract their LimitSinistres rows refer
 * to. They read the column back both directly and through RowSet.
 */
#include "ImportTest.h"

#include "BaseDadesProva.h"
#include "ImportProva.h"
#include "db/Criteri.h"
#include "db/RowSet.h"
#include "platform/Regional.h"

#include <functional>
#include <limits>
#include <random>

namespace {

// As an amount this is 922.337.203.685.477,5807, the last one whose count fits.
constexpr qint64 Maxim64 = std::numeric_limits<qint64>::max();
// Has no positive counterpart in 64 bits, which is why negating it is one of the overflow cases.
constexpr qint64 Minim64 = std::numeric_limits<qint64>::min();

// Builds an amount straight from its count, deu(12345600) being 1.234,56, so that expected values
// do not depend on the text reader under test.
Import deu(qint64 n)
{
    return Import::deDeumilesimes(n);
}

// A contract for the amount rows of LimitSinistres to hang from.
bool ambContracte(Connexio& c)
{
    // Rows of LimitSinistres name this 'X' in CodiContracte. The insert's outcome is returned for
    // the caller to verify before adding them.
    return c.escriu("INSERT INTO CapcaComu (Codi) VALUES ('X')").ok();
}

} // namespace

void ImportTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void ImportTest::readsTheTypedForm_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("isAmount");
    // The expected count of ten-thousandths: 1.234,56 is 12345600. Refused rows carry a 0 that is
    // not compared.
    QTest::addColumn<qlonglong>("tenThousandths");
    QTest::newRow("grouped") << "1.234,56" << true << 12345600LL;
    QTest::newRow("negative half") << "-0,5" << true << -5000LL;
    QTest::newRow("keypad comma, no groups") << "1234,56" << true << 12345600LL;
    // The point is only ever a thousands mark, so this is 1255 whole units, 1255 * 10000 =
    // 12550000, and not one and a quarter.
    QTest::newRow("a point groups thousands") << "1.255" << true << 12550000LL;
    QTest::newRow("groups and decimals") << "1.255,50" << true << 12555000LL;
    QTest::newRow("groups of groups") << "12.345.678" << true << 123456780000LL;
    // One digit after the point cannot be a group. The text is refused, since dropping the point
    // would turn 125.5 into 1255.
    QTest::newRow("a decimal point") << "125.5" << false << 0LL;
    QTest::newRow("a decimal point before the units") << "0.5" << false << 0LL;
    QTest::newRow("a point before two digits") << "1.25" << false << 0LL;
    QTest::newRow("a point before four digits") << "1.2345" << false << 0LL;
    // Three digits do follow the point, but no grouped number starts with a group of zero; taken
    // as one it would silently give 500.
    QTest::newRow("a group of zero first") << "0.500" << false << 0LL;
    QTest::newRow("a short group inside") << "1.25.000" << false << 0LL;
    QTest::newRow("a point last") << "1.255." << false << 0LL;
    QTest::newRow("a point first") << ".255" << false << 0LL;
    QTest::newRow("blanks around") << " 12 " << true << 120000LL;
    QTest::newRow("leading comma") << ",5" << true << 5000LL;
    QTest::newRow("three decimals kept") << "1.234,565" << true << 12345650LL;
    // 0,00005 is half of the smallest step and goes up to 1; its negative goes to -1, and
    // 0,000049999 falls to 0 but is still an amount.
    QTest::newRow("fifth decimal, half away") << "0,00005" << true << 1LL;
    QTest::newRow("negative fifth decimal") << "-0,00005" << true << -1LL;
    QTest::newRow("just below a half") << "0,000049999" << true << 0LL;
    // The typed limit is much tighter than the 64-bit one: fifteen nines, against the nineteen
    // digits of Maxim64.
    QTest::newRow("largest") << "99.999.999.999,9999" << true << 999999999999999LL;
    QTest::newRow("most negative") << "-99.999.999.999,9999" << true << -999999999999999LL;
    QTest::newRow("smallest step") << "0,0001" << true << 1LL;
    // One step above the largest, a count of 10^15. It would fit in 64 bits and is refused for the
    // typed limit alone.
    QTest::newRow("beyond the largest") << "100.000.000.000" << false << 0LL;
    QTest::newRow("letters") << "doce" << false << 0LL;
    QTest::newRow("empty") << "" << false << 0LL;
    QTest::newRow("two commas") << "1,2,3" << false << 0LL;
    QTest::newRow("other notation") << "12,345.67" << false << 0LL;
    QTest::newRow("point after the comma") << "1.234,5.6" << false << 0LL;
}

// One reader: what LlegeixNumero reads is what an amount box stores.
void ImportTest::readsTheTypedForm()
{
    QFETCH(QString, typed);
    QFETCH(bool, isAmount);
    QFETCH(qlonglong, tenThousandths);
    const std::optional<Import> i = Import::llegeix(typed);
    QCOMPARE(i.has_value(), isAmount);
    // A refused text leaves the optional empty, so the dereferences below must not be reached.
    if (!isAmount) return;
    QCOMPARE(*i, deu(tenThousandths));
    // The same text taken through a double must end in the same amount. That holds up to the
    // largest row because its fifteen significant digits survive a double.
    QCOMPARE(Import::deDouble(*LlegeixNumero(typed)), i);
}

void ImportTest::readsEngineValuesExactly_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("isAmount");
    QTest::addColumn<qlonglong>("tenThousandths");
    // Text stands for an engine that hands numerics over as strings, with a decimal point whatever
    // the typed notation is.
    QTest::newRow("numeric text") << QVariant("1234.5600") << true << 12345600LL;
    QTest::newRow("numeric smallest negative") << QVariant("-0.0001") << true << -1LL;
    QTest::newRow("more digits than a double holds")
        << QVariant("922337203685477.5807") << true << Maxim64;
    // One ten-thousandth past Maxim64: refused, neither wrapped to a negative nor held at the
    // limit.
    QTest::newRow("beyond 64 bits") << QVariant("922337203685477.5808") << false << 0LL;
    QTest::newRow("exponent") << QVariant("1e3") << true << 10000000LL;
    QTest::newRow("REAL of a stored amount") << QVariant(1234.565) << true << 12345650LL;
    // The double is 0.30000000000000004; rounding to four decimals on reading brings it back to
    // 3000 ten-thousandths.
    QTest::newRow("REAL sum left unrounded") << QVariant(0.1 + 0.2) << true << 3000LL;
    QTest::newRow("REAL half of the fifth decimal") << QVariant(0.00005) << true << 1LL;
    // -1.00005 is -10000.5 ten-thousandths, and the half goes away from zero to -10001.
    QTest::newRow("negative REAL half") << QVariant(-1.00005) << true << -10001LL;
    QTest::newRow("whole number") << QVariant(7) << true << 70000LL;
    QTest::newRow("long whole number") << QVariant(qlonglong(-3)) << true << -30000LL;
    QTest::newRow("amount") << deu(42).variant() << true << 42LL;
    QTest::newRow("Null") << QVariant() << false << 0LL;
    // A Null that has a type still converts to 0.0, so nullness has to be looked at before the
    // number.
    QTest::newRow("Null double") << QVariant(QMetaType::fromType<double>()) << false << 0LL;
    QTest::newRow("text that is no number") << QVariant("abc") << false << 0LL;
    // NaN compares false with every bound, so a range check that only looks for values outside the
    // limits would let it pass.
    QTest::newRow("NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << false << 0LL;
    QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << false << 0LL;
}

void ImportTest::readsEngineValuesExactly()
{
    QFETCH(QVariant, value);
    QFETCH(bool, isAmount);
    QFETCH(qlonglong, tenThousandths);
    const std::optional<Import> i = Import::deValor(value);
    QCOMPARE(i.has_value(), isAmount);
    if (isAmount) QCOMPARE(*i, deu(tenThousandths));
}

// Each row names one operation, its operand and the rounding. The two roundings treat a negative
// half differently: Centim goes towards plus infinity, DeuMilesima away from zero.
void ImportTest::roundsOnceAsNamed_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<double>("operand");
    // The enum travels through the test table as an int and is cast back in the test.
    QTest::addColumn<int>("rounding");
    QTest::addColumn<QString>("result");
    const int C = int(Arrodoniment::Centim), D = int(Arrodoniment::DeuMilesima);
    // The cent's rounding: an exact half towards plus infinity.
    QTest::newRow("0,005") << "0,005"
                           << "round" << 0.0 << C << "0,01";
    QTest::newRow("-0,005") << "-0,005"
                            << "round" << 0.0 << C << "0";
    QTest::newRow("0,125") << "0,125"
                           << "round" << 0.0 << C << "0,13";
    QTest::newRow("-0,125") << "-0,125"
                            << "round" << 0.0 << C << "-0,12";
    // -13,5 cents goes up to -13, where rounding away from zero would give -14.
    QTest::newRow("-0,135") << "-0,135"
                            << "round" << 0.0 << C << "-0,13";
    QTest::newRow("10,125") << "10,125"
                            << "round" << 0.0 << C << "10,13";
    QTest::newRow("1.234,565") << "1.234,565"
                               << "round" << 0.0 << C << "1.234,57";
    // The double nearest to 1.005 lies just below it and would round to 1,00. As a count, 10050 is
    // exactly halfway between 10000 and 10100.
    QTest::newRow("1,005 is a half") << "1,005"
                                     << "round" << 0.0 << C << "1,01";
    QTest::newRow("0,285 is a half") << "0,285"
                                     << "round" << 0.0 << C << "0,29";
    QTest::newRow("above the old range") << "98.765.432,125"
                                         << "round" << 0.0 << C << "98.765.432,13";
    QTest::newRow("negative above the old range") << "-98.765.432,125"
                                                  << "round" << 0.0 << C << "-98.765.432,12";
    QTest::newRow("2/3") << "2"
                         << "divide" << 3.0 << C << "0,67";
    QTest::newRow("-2/3") << "-2"
                          << "divide" << 3.0 << C << "-0,67";
    QTest::newRow("2/3 stored") << "2"
                                << "divide" << 3.0 << D << "0,6667";
    QTest::newRow("-2/3 stored") << "-2"
                                 << "divide" << 3.0 << D << "-0,6667";
    QTest::newRow("a cent split in two") << "0,01"
                                         << "divide" << 2.0 << C << "0,01";
    // The quotient is -0,005, half a cent below zero, and goes up to 0; the positive row above
    // goes up to a whole cent.
    QTest::newRow("minus a cent split in two") << "-0,01"
                                               << "divide" << 2.0 << C << "0";
    QTest::newRow("divided by a rate") << "100"
                                       << "divide" << 0.3 << C << "333,33";
    // Rates are the decimals they were typed as: 0,3 % of 5 is exactly 0,015,
    // which the binary fraction nearest to 0,3 would put just below the half.
    QTest::newRow("0,3 % of 5") << "5"
                                << "percentage" << 0.3 << C << "0,02";
    QTest::newRow("15 % of 0,10") << "0,10"
                                  << "percentage" << 15.0 << C << "0,02";
    // 15 % of -1000 ten-thousandths is -150, or -1,5 cents, which goes up to -1 cent.
    QTest::newRow("15 % of -0,10") << "-0,10"
                                   << "percentage" << 15.0 << C << "-0,01";
    QTest::newRow("12,5 % of 1.000") << "1.000"
                                     << "percentage" << 12.5 << C << "125";
    QTest::newRow("rate 0,1") << "1.000"
                              << "rate" << 0.1 << D << "100";
    QTest::newRow("half of a ten-thousandth") << "0,0003"
                                              << "rate" << 0.5 << D << "0,0002";
    // -3 * 0.5 is -1,5 ten-thousandths and gives -2, away from zero; under Centim the same kind of
    // half would go up.
    QTest::newRow("negative half of a ten-thousandth") << "-0,0003"
                                                       << "rate" << 0.5 << D << "-0,0002";
    // 1.0 / 3 has no short decimal form, so the product falls a hair under 30 and the rounding to
    // cents has to close the gap.
    QTest::newRow("a third as a rate") << "90"
                                       << "rate" << 1.0 / 3 << C << "30";
}

void ImportTest::roundsOnceAsNamed()
{
    QFETCH(QString, amount);
    QFETCH(QString, operation);
    QFETCH(double, operand);
    QFETCH(int, rounding);
    QFETCH(QString, result);
    // Dereferenced unchecked, as is the expected result below: both texts of a row must be in the
    // typed form that llegeix() accepts.
    const Import a = *Import::llegeix(amount);
    const auto r = Arrodoniment(rounding);
    Import got;
    // Names other than the three tested here fall to per(), so a misspelt operation in a row would
    // run as a rate.
    if (operation == "round")
        got = a.arrodonit(r);
    else if (operation == "divide")
        got = a.entre(operand, r);
    else if (operation == "percentage")
        got = a.perPercentatge(operand, r);
    else
        got = a.per(operand, r);
    QCOMPARE(got, *Import::llegeix(result));
}

void ImportTest::sharesByAFraction_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<double>("numerador");
    QTest::addColumn<double>("denominador");
    QTest::addColumn<QString>("result");
    // A third of 0,015 is an exact half cent, which the quotient as a double
    // puts just below.
    QTest::newRow("an exact half cent") << "0,015" << 10.0 << 30.0 << "0,01";
    // -0,015 * 10 / 30 is exactly -0,005, and Centim takes that half up to 0.
    QTest::newRow("a negative half cent") << "-0,015" << 10.0 << 30.0 << "0";
    // 33.3333 is exactly a third of 99.9999, so the line gets 33,33 although the shares do not add
    // up to 100.
    QTest::newRow("a line of a placement under 100 %") << "100" << 33.3333 << 99.9999 << "33,33";
    QTest::newRow("the whole") << "1.234,56" << 99.9999 << 99.9999 << "1.234,56";
    QTest::newRow("a negative divisor") << "10" << 1.0 << -4.0 << "-2,5";
    QTest::newRow("nothing of something") << "10" << 0.0 << 3.0 << "0";
    QTest::newRow("a large share of a large amount")
        << "99.999.999.999" << 60.0 << 100.0 << "59.999.999.999,4";
}

void ImportTest::sharesByAFraction()
{
    QFETCH(QString, amount);
    QFETCH(double, numerador);
    QFETCH(double, denominador);
    QFETCH(QString, result);
    QCOMPARE(Import::llegeix(amount)->perFraccio(numerador, denominador, Arrodoniment::Centim),
             *Import::llegeix(result));
}

void ImportTest::sumsAreExact()
{
    // As doubles 0.1 + 0.2 misses 0.3 in the last bits; as counts, 1000 + 2000 is 3000.
    QCOMPARE(imp("0,10") + imp("0,20"), imp("0,30"));
    QVERIFY((imp("0,30") - imp("0,10") - imp("0,20")).esZero());
    // A default Import has to be zero, as this sum and the ones in the database tests start from
    // it.
    Import total;
    for (int i = 0; i < 10000; ++i)
        total += imp("0,01");
    QCOMPARE(total, imp("100"));
    QCOMPARE(-imp("0,0001"), imp("-0,0001"));
    QCOMPARE(imp("-3").abs(), imp("3"));
}

// Each would wrap around in 64-bit arithmetic; none may give a value.
void ImportTest::overflowIsRefusedNeverWrapped_data()
{
    // Index into the array of cases in the test: rows and array must be kept in the same order.
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("message");
    const QString desbordament = "Desbordamiento: el importe está fuera de límites";
    QTest::newRow("sum past 64 bits") << 0 << desbordament;
    QTest::newRow("difference past 64 bits") << 1 << desbordament;
    QTest::newRow("negation of the smallest") << 2 << desbordament;
    // 2^62 * 4 is 2^64, which leaves 0 in 64 bits. A check that only looks for a changed sign
    // would miss it.
    QTest::newRow("product that wraps to zero") << 3 << desbordament;
    QTest::newRow("largest by a large rate") << 4 << desbordament;
    QTest::newRow("percentage") << 5 << desbordament;
    QTest::newRow("division by a tiny divisor") << 6 << desbordament;
    QTest::newRow("division by zero") << 7 << QString("División por cero");
    // A cent is 100 ten-thousandths, so the count would be about ten times Maxim64.
    QTest::newRow("cents") << 8 << desbordament;
    QTest::newRow("infinite rate") << 9 << desbordament;
    QTest::newRow("a share of a whole of nothing") << 10 << QString("División por cero");
}

void ImportTest::overflowIsRefusedNeverWrapped()
{
    QFETCH(int, which);
    QFETCH(QString, message);
    // Lambdas put each operation off until it runs inside the try below; written as plain values
    // they would throw while the array is being built.
    const std::function<Import()> cases[] = {
        [] { return deu(Maxim64) + deu(1); },
        [] { return deu(Minim64) - deu(1); },
        [] { return -deu(Minim64); },
        [] { return deu(qint64(1) << 62).per(4, Arrodoniment::DeuMilesima); },
        [] { return Import::maxim().per(1e10, Arrodoniment::Centim); },
        [] { return Import::maxim().perPercentatge(1e12, Arrodoniment::Centim); },
        [] { return imp("1").entre(1e-300, Arrodoniment::Centim); },
        [] { return imp("1").entre(0, Arrodoniment::Centim); },
        [] { return Import::deCentims(Maxim64 / 10); },
        [] { return imp("1").per(std::numeric_limits<double>::infinity(), Arrodoniment::Centim); },
        [] { return imp("1").perFraccio(1, 0, Arrodoniment::Centim); },
    };
    try {
        // Reaching the next line means that a value came out, and the failure message shows which.
        const Import wrapped = cases[which]();
        QFAIL(qPrintable("gave " + wrapped.text()));
    } catch (const ErrorImport& e) {
        // The message holds accented letters, so its bytes are decoded as UTF-8 before comparing.
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
}

void ImportTest::textForms_data()
{
    QTest::addColumn<QString>("amount");
    // At least two decimals and as many as four: 1.234,5 shows as 1.234,50, while 1.234,565 keeps
    // its third.
    QTest::addColumn<QString>("box");
    // Decimal point, no groups and no trailing zeros, whatever the notation of the box.
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("euros");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("rate");
    QTest::newRow("two decimals") << "1.234,5"
                                  << "1.234,50"
                                  << "1234.5"
                                  << "1.234,50 €"
                                  << "1.235"
                                  << "1234,5000";
    // As a workbook shows it: an exact half away from zero.
    QTest::newRow("negative half cent") << "-1.234,565"
                                        << "-1.234,565"
                                        << "-1234.565"
                                        << "-1.234,57 €"
                                        << "-1.235"
                                        << "-1234,5650";
    QTest::newRow("zero") << "0"
                          << "0,00"
                          << "0"
                          << "0,00 €"
                          << "0"
                          << "0,0000";
    // Rounded to cents or to units nothing is left, and the minus goes with it; the forms that
    // keep every decimal keep the sign.
    QTest::newRow("small negative shows no sign") << "-0,001"
                                                  << "-0,001"
                                                  << "-0.001"
                                                  << "0,00 €"
                                                  << "0"
                                                  << "-0,0010";
    // Rounding to cents carries into a twelfth digit, past the largest amount that can be typed,
    // so formatting must not apply that limit.
    QTest::newRow("largest") << "99.999.999.999,9999"
                             << "99.999.999.999,9999"
                             << "99999999999.9999"
                             << "100.000.000.000,00 €"
                             << "100.000.000.000"
                             << "99999999999,9999";
}

void ImportTest::textForms()
{
    QFETCH(QString, amount);
    QFETCH(QString, box);
    QFETCH(QString, c);
    QFETCH(QString, euros);
    QFETCH(QString, whole);
    QFETCH(QString, rate);
    const Import a = *Import::llegeix(amount);
    QCOMPARE(a.text(), box);
    QCOMPARE(Import::llegeix(box), a); // what a box shows reads back as the same amount
    QCOMPARE(a.textC(), c);
    QCOMPARE(Import::deTextC(c), a);
    // These formats round a half away from zero, unlike Centim: -1.234,565 shows as -1.234,57 €,
    // whereas arrodonit() to the cent goes up to -1.234,56.
    QCOMPARE(a.formata("#,##0.00 €"), euros);
    QCOMPARE(a.formata("#,##0"), whole);
    QCOMPARE(a.formata("#0.0000"), rate);
}

void ImportTest::travelsInQVariant()
{
    const Import a = imp("1.234,5678");
    const QVariant v = a.variant();
    QCOMPARE(v.value<Import>(), a);
    QCOMPARE(v.toString(), "1234.5678");
    QCOMPARE(v.toDouble(), 1234.5678);
    QCOMPARE(v, imp("1.234,5678").variant());
    QVERIFY(v != imp("1.234,5679").variant());
    // As filters, finds and sorts compare them.
    QCOMPARE(comparaValors(imp("0,3").variant(), (imp("0,1") + imp("0,2")).variant()), 0);
    // Compared as numbers; as texts "10" would come before "9".
    QVERIFY(comparaValors(imp("10").variant(), QVariant(9)) > 0);
    QCOMPARE(comparaValors(imp("0,1").variant(), QVariant(0.1)), 0);
    // The double is not rounded to an amount first: 0.00005 would become 0,0001 and the two would
    // compare equal.
    QVERIFY(comparaValors(imp("0,0001").variant(), QVariant(0.00005)) > 0);
    // Null sorts below even a negative amount.
    QVERIFY(comparaValors(QVariant(), imp("-1").variant()) < 0);
    // The upper bound has five decimals. Cut to an amount it would become 0,3 and the strict
    // comparison would fail.
    const auto criteri = Criteri::analitza("Import >= 0,3 AND Import < 0,30001");
    QVERIFY2(criteri, qPrintable(criteri ? QString() : criteri.failure().text()));
    // The lambda answers any column name with the same amount, here the sum of 0,1 and 0,2.
    QVERIFY((*criteri)->avalua([](const QString&) { return (imp("0,1") + imp("0,2")).variant(); }));
}

// A long column of amounts up to two million adds up in SQL to exactly what
// the amounts add up to: doubles summed one by one are off by about a
// thousandth at the end, which rounding the sum cannot mend.
void ImportTest::columnSumEqualsTheSumOfItsAmounts()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    QVERIFY(ambContracte(c));
    // A fixed seed, so that a failing run can be repeated with the same amounts.
    std::mt19937_64 atzar(17);
    // In ten-thousandths: 20'000'000'000 is 2.000.000,00. Even 100000 of them add up to at most 2
    // * 10^15, far inside 64 bits.
    std::uniform_int_distribution<qint64> imports(0, 20'000'000'000);
    // PerSentencia must divide Files exactly, or the last batch would write more rows than are
    // counted below. Here it makes 200 statements of 1000 bound values each.
    constexpr int Files = 100000, PerSentencia = 500;
    Import total;
    Transaccio t(c);
    for (int fila = 0; fila < Files; fila += PerSentencia) {
        QStringList files;
        QVariantList valors;
        for (int k = 1; k <= PerSentencia; ++k) {
            const Import i = deu(imports(atzar));
            total += i;
            files << "('X', ?, ?)";
            // k starts at 1, so NumLimit runs from 1 to 500 in the first batch, from 501 in the
            // second, and does not repeat.
            valors << fila + k << i.variant();
        }
        ExecutaSQL(c,
                   "INSERT INTO LimitSinistres (CodiContracte, NumLimit, Import) "
                   "VALUES " +
                       files.join(", "),
                   valors);
    }
    QVERIFY(t.confirma());
    const QString suma = c.dialecte().SumaImports("Import");
    QCOMPARE(Import::deValor(ValorProva(c, "SELECT " + suma + " FROM LimitSinistres")), total);
    // A sum over no rows is Null, which reads as no amount and not as zero.
    QCOMPARE(Import::deValor(ValorProva(c, "SELECT " + suma + " FROM LimitSinistres WHERE 1 = 0")),
             std::nullopt);
    // Reading the rows one by one tells a wrong sum in SQL from amounts that were already stored
    // wrong.
    RowSet rs(c, "SELECT Import FROM LimitSinistres");
    QVERIFY(rs.obre());
    QCOMPARE(rs.recordCount(), Files);
    Import llegit;
    for (int i = 0; i < Files; ++i)
        llegit += rs.valorA(i, 0).value<Import>();
    QCOMPARE(llegit, total);
}

void ImportTest::roundingInAStatementAgreesWithImport_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("amount");
    QTest::newRow("binary sum") << "0.1 + 0.2"
                                << "0,3";
    // The 2.0 matters: with two whole numbers SQL would divide as integers and give 0.
    QTest::newRow("two thirds") << "2.0 / 3"
                                << "0,6667";
    QTest::newRow("minus two thirds") << "-2.0 / 3"
                                      << "-0,6667";
    QTest::newRow("half of the fifth decimal") << "0.00005"
                                               << "0,0001";
    // The half goes away from zero in SQL too, as DeuMilesima does it, and not up as Centim would.
    QTest::newRow("negative half") << "-1.00005"
                                   << "-1,0001";
    QTest::newRow("an amount's difference") << "1234.56785 - 0.00005"
                                            << "1.234,5678";
}

void ImportTest::roundingInAStatementAgreesWithImport()
{
    QFETCH(QString, expression);
    QFETCH(QString, amount);
    BaseDadesProva db;
    Connexio& c = db.connexio();
    const QVariant v = ValorProva(c, "SELECT " + c.dialecte().ArrodoneixImport(expression));
    QVERIFY(v.isValid());
    QCOMPARE(Import::deValor(v), Import::llegeix(amount));
}

// The save finds its row by the amount it read, exactly: a stored double that
// a statement left unrounded is still that amount, and a change of the
// smallest step by another user is a change.
void ImportTest::savedOverAnUnroundedStoredAmount()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    QVERIFY(ambContracte(c));
    ExecutaSQL(c, "INSERT INTO LimitSinistres (CodiContracte, NumLimit) VALUES ('X', 1)");
    // The engine does the sum itself, so no Import has rounded the value before it is stored.
    ExecutaSQL(c, "UPDATE LimitSinistres SET Import = 0.1 + 0.2");
    RowSet rs(c, "SELECT * FROM LimitSinistres");
    QVERIFY(rs.obre());
    QCOMPARE(rs.valor("Import").value<Import>(), imp("0,3"));
    QVERIFY(rs.setValor("Import", imp("0,5").variant()));
    QVERIFY2(rs.update(), qPrintable(rs.error()));
    QCOMPARE(Import::deValor(ValorProva(c, "SELECT Import FROM LimitSinistres")), imp("0,5"));

    // A second connection plays the other user and moves the stored 0,5 by one ten-thousandth,
    // while rs still holds 0,5 as the value it last saw.
    const std::unique_ptr<Connexio> altre = db.altra();
    ExecutaSQL(*altre, "UPDATE LimitSinistres SET Import = ?", {imp("0,5001").variant()});
    QVERIFY(rs.setValor("Import", imp("7").variant()));
    QVERIFY(!rs.update());
    // The save must fail with the conflict error and not overwrite the other user's 0,5001 with 7.
    QCOMPARE(rs.error(), RowSet::errorConflicte());
}

void ImportTest::storedAmountThatDoesNotFitIsRefused_data()
{
    QTest::addColumn<QString>("stored"); // as the statement writes it
    QTest::addColumn<QString>("amount"); // read back; empty: refused
    QTest::newRow("Null is zero") << "NULL"
                                  << "0";
    QTest::newRow("an amount") << "-1234.5"
                               << "-1.234,50";
    // 999999999999999 * 10000 is just under 10^19, above Maxim64 at about 9,22 * 10^18.
    QTest::newRow("beyond the 64-bit range") << "999999999999999" << QString();
}

// Read from the engine, never as zero because it could not be read.
void ImportTest::storedAmountThatDoesNotFitIsRefused()
{
    QFETCH(QString, stored);
    QFETCH(QString, amount);
    BaseDadesProva db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    Connexio& c = db.connexio();
    QVERIFY(ambContracte(c));
    // The value is spliced in as a literal, not bound, so that the engine itself reads NULL and
    // the number that no Import could carry.
    ExecutaSQL(c, "INSERT INTO LimitSinistres (CodiContracte, NumLimit, Import) VALUES ('X', 1, " +
                      stored + ")");
    const QVariant valor =
        ValorProva(c, "SELECT Import FROM LimitSinistres WHERE CodiContracte = 'X'");
    const Result<Import> llegit = LlegeixImport(valor);
    QCOMPARE(llegit.ok(), !amount.isEmpty());
    if (llegit)
        QCOMPARE(*llegit, imp(qPrintable(amount)));
    else
        QCOMPARE(llegit.failure().text(), "Desbordamiento: el importe está fuera de límites");
    // Where a missing amount shows blank, Null is none and the rest as above.
    const Result<std::optional<Import>> opcional = LlegeixImportOpcional(valor);
    QCOMPARE(opcional.ok(), llegit.ok());
    // llegit can be dereferenced here because the line above has shown that both readers succeed
    // or fail together.
    if (opcional) QCOMPARE(*opcional, stored == "NULL" ? std::nullopt : std::optional(*llegit));
}
