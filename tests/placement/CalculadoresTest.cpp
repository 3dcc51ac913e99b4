/*
 * Checks the text conversion of amount and rate boxes, the count of days in a period, and the
 * prorata, profit commission and premium difference calculations. Most tests are tables: a _data
 * slot names columns and adds rows, and the slot without the suffix fetches each row by those
 * names, runs the calculation and compares. Amounts are Import values, mostly built from
 * Spanish-style text with imp(), while rates are doubles. Results are mostly compared as displayed
 * text, so both the arithmetic and the rounding to cents are pinned.
 */
#include "CalculadoresTest.h"

#include "ImportProva.h"
#include "foundation/Numeros.h"
#include "placement/Calculadores.h"

#include <QTest>

// Makes both types known to QVariant and the metatype system, through which addColumn and QFETCH
// pass table cells. The macros have to stand at global scope.
Q_DECLARE_METATYPE(Contingut)
Q_DECLARE_METATYPE(DadesProrrata)

// What a box reads (an amount in its C form, a rate as a number, "-" for no
// number) and what it shows once left (unchanged when it holds no number).
void CalculadoresTest::boxesReadAsShown_data()
{
    QTest::addColumn<Contingut>("contingut");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mostrat");
    // Both kinds are read by the same ImportDeCaixa; they differ in showing zero, which Import
    // leaves as a space and ImportAmbZero writes as 0,00 €.
    const auto import = Contingut::Import;
    const auto ambZero = Contingut::ImportAmbZero;
    QTest::newRow("blank amount is zero") << import << " "
                                          << "0"
                                          << " ";
    QTest::newRow("empty amount is zero") << ambZero << ""
                                          << "0"
                                          << "0,00 €";
    QTest::newRow("amount as shown") << import << "-1.234.567,89 €"
                                     << "-1234567.89"
                                     << "-1.234.567,89 €";
    QTest::newRow("amount as typed") << import << "1000,5"
                                     << "1000.5"
                                     << "1.000,50 €";
    QTest::newRow("zero amount shown") << ambZero << "0,00 €"
                                       << "0"
                                       << "0,00 €";
    // Text that gives no number stays in the box as typed, not cleared or turned into zero.
    QTest::newRow("amount not a number") << import << "12a"
                                         << "-"
                                         << "12a";
    QTest::newRow("the sign alone") << import << "€"
                                    << "-"
                                    << "€";
    // Exact: a double's hundredfold of 1.234,565 lies just below the half.
    QTest::newRow("a half cent up, once") << import << "1.234,565"
                                          << "1234.565"
                                          << "1.234,57 €";
    // In cents this is -12,5, which goes up to -12; rounding away from zero would give -0,13.
    QTest::newRow("a negative half cent towards plus infinity") << import << "-0,125"
                                                                << "-0.125"
                                                                << "-0,12 €";
    // Reading keeps all four decimals, and only the shown text is cut to cents: the value stays
    // 0.0001 beside 0,00 €.
    QTest::newRow("the smallest step shows as zero") << ambZero << "0,0001"
                                                     << "0.0001"
                                                     << "0,00 €";
    QTest::newRow("the largest amount") << import << "99.999.999.999,99"
                                        << "99999999999.99"
                                        << "99.999.999.999,99 €";
    // One cent more than the row above, so the two pin the limit from both sides.
    QTest::newRow("beyond the largest amount") << import << "100.000.000.000"
                                               << "-"
                                               << "100.000.000.000";
    // Unlike an amount, where a blank counts as 0, a blank rate has no value at all.
    QTest::newRow("blank rate is no number") << Contingut::Taxa << " "
                                             << "-"
                                             << " ";
    QTest::newRow("rate") << Contingut::Taxa << "12,5000"
                          << "12.5"
                          << "12,5000";
}

void CalculadoresTest::boxesReadAsShown()
{
    QFETCH(Contingut, contingut);
    QFETCH(QString, text);
    QFETCH(QString, valor);
    QFETCH(QString, mostrat);
    if (contingut == Contingut::Taxa) {
        const std::optional<double> taxa = LlegeixTaxa(text);
        // QString::number writes six significant digits by default, so an expected rate must be
        // given in that form: 12,5000 comes back as 12.5.
        QCOMPARE(taxa ? QString::number(*taxa) : "-", valor);
    } else {
        const std::optional<Import> import = ImportDeCaixa(text);
        QCOMPARE(import ? import->textC() : "-", valor);
    }
    // An empty result from TextCaixa means the text is left alone, hence the fallback to what was
    // typed.
    QCOMPARE(TextCaixa(contingut, text).value_or(text), mostrat);
}

// Both ends count, so the result is the distance between the dates plus one: 1 January to 31
// December 2023 is 364 + 1 = 365.
void CalculadoresTest::periodDays_data()
{
    QTest::addColumn<QDate>("primer");
    QTest::addColumn<QDate>("darrer");
    QTest::addColumn<int>("dies"); // -99: no count
    QTest::newRow("a year") << QDate(2023, 1, 1) << QDate(2023, 12, 31) << 365;
    QTest::newRow("a leap year") << QDate(2024, 1, 1) << QDate(2024, 12, 31) << 366;
    QTest::newRow("half a year") << QDate(2023, 1, 1) << QDate(2023, 6, 30) << 181;
    QTest::newRow("one day") << QDate(2023, 3, 15) << QDate(2023, 3, 15) << 1;
    // A last day before the first is still counted, not refused: -1 + 1 = 0 here, and -5 + 1 = -4
    // in the next row. Only a missing date gives no count.
    QTest::newRow("the day before") << QDate(2023, 3, 15) << QDate(2023, 3, 14) << 0;
    QTest::newRow("earlier still") << QDate(2023, 3, 15) << QDate(2023, 3, 10) << -4;
    QTest::newRow("no first day") << QDate() << QDate(2023, 3, 10) << -99;
    QTest::newRow("no last day") << QDate(2023, 3, 15) << QDate() << -99;
}

void CalculadoresTest::periodDays()
{
    QFETCH(QDate, primer);
    QFETCH(QDate, darrer);
    QFETCH(int, dies);
    QCOMPARE(DiesPeriode(primer, darrer), dies == -99 ? std::nullopt : std::optional<int>(dies));
}

// Results as the window shows them: the rate to four decimals, amounts to the
// cent. The figures: capital, rate and its unit, surcharge and its unit,
// share, days of the reference period and of the new one.
void CalculadoresTest::prorata_data()
{
    QTest::addColumn<DadesProrrata>("dades");
    QTest::addColumn<QStringList>("resultats"); // rate, premium, capital
    const auto pc = Unitat::PerCent;
    const auto pm = Unitat::PerMil;
    // Rate: 2 × 181 / 365 = 0,9918. Capital: 1.000.000 × 50 % × 181 / 365 = 247.945,21. Premium:
    // that capital × 2 ‰ × 1,05 = 520,68.
    QTest::newRow("half a year, 2 per mille, 5% surcharge, half placed")
        << DadesProrrata{imp("1.000.000"), 2, pm, 5, pc, 50, 365, 181}
        << QStringList{"0,9918", "520,68 €", "247.945,21 €"};
    // The unrounded premium is 5.206,849…, hence 5.206,85; ten times the rounded 520,68 would give
    // 5.206,80.
    QTest::newRow("the same rate per cent: ten times the premium")
        << DadesProrrata{imp("1.000.000"), 2, pc, 5, pc, 50, 365, 181}
        << QStringList{"0,9918", "5.206,85 €", "247.945,21 €"};
    QTest::newRow("surcharge 5 per mille")
        << DadesProrrata{imp("100.000"), 1, pc, 5, pm, 100, 365, 365}
        << QStringList{"1,0000", "1.005,00 €", "100.000,00 €"};
    QTest::newRow("surcharge 5 per cent")
        << DadesProrrata{imp("100.000"), 1, pc, 5, pc, 100, 365, 365}
        << QStringList{"1,0000", "1.050,00 €", "100.000,00 €"};
    QTest::newRow("a leap year") << DadesProrrata{imp("1.000"), 1.5, pc, 0, pc, 100, 366, 366}
                                 << QStringList{"1,5000", "15,00 €", "1.000,00 €"};
    // The premium must not be worked out from the displayed rate: 365.000 × 1 % / 365 is 10,00,
    // while 0,0027 % of 365.000 would be about 9,86.
    QTest::newRow("one day of a year") << DadesProrrata{imp("365.000"), 1, pc, 0, pc, 100, 365, 1}
                                       << QStringList{"0,0027", "10,00 €", "1.000,00 €"};
    // Zero days must not end in a division by zero: the rate comes out as 0 and both amounts as
    // zero, shown blank.
    QTest::newRow("a reference period of no days")
        << DadesProrrata{imp("1.000.000"), 2, pm, 5, pc, 50, 0, 181}
        << QStringList{"0,0000", " ", " "};
    // The negative count goes into the division as it is, 1 / -1 = -1, and turns the sign of all
    // three results.
    QTest::newRow("a reference period that ends before it starts")
        << DadesProrrata{imp("1.000"), 1, pc, 0, pc, 100, -1, 1}
        << QStringList{"-1,0000", "-10,00 €", "-1.000,00 €"};
    QTest::newRow("no capital") << DadesProrrata{Import(), 2, pc, 0, pc, 100, 365, 365}
                                << QStringList{"2,0000", " ", " "};
    // Doubles make 100,10 × 5 / 100 a hair below 5,005 and show 5,00.
    QTest::newRow("an exact half cent rounds up")
        << DadesProrrata{imp("100,10"), 5, pc, 0, pc, 100, 365, 365}
        << QStringList{"5,0000", "5,01 €", "100,10 €"};
    // 200,20 × 5 % × 1,05 × 50 % = 5,25525, shown as 5,26.
    QTest::newRow("a surcharge and a share on an exact half cent")
        << DadesProrrata{imp("200,20"), 5, pc, 5, pc, 50, 365, 365}
        << QStringList{"5,0000", "5,26 €", "100,10 €"};
}

// Matching text alone would not reveal extra decimals held behind it, so each amount is also
// rounded again and must come out unchanged.
void CalculadoresTest::prorata()
{
    QFETCH(DadesProrrata, dades);
    QFETCH(QStringList, resultats);
    const Prorrata r = CalculProrrata(dades);
    QCOMPARE(QStringList({TextTaxa(r.taxa), TextImport(Contingut::Import, r.prima),
                          TextImport(Contingut::Import, r.capital)}),
             resultats);
    // Shown as held: every amount is rounded to the cent once, where it is
    // worked out.
    QCOMPARE(ArrodoneixDosDecimals(Import(r.prima)), r.prima);
    QCOMPARE(ArrodoneixDosDecimals(Import(r.capital)), r.capital);
}

void CalculadoresTest::profitCommission_data()
{
    QTest::addColumn<QStringList>("imports"); // premiums, claims, costs
    QTest::addColumn<double>("percentatge");
    QTest::addColumn<QString>("profit");
    QTest::newRow("a fifth of what remains")
        << QStringList{"100.000", "40.000", "10.000"} << 20.0 << "10.000,00 €";
    // 100.000 - 95.000 - 10.000 leaves -5.000. A loss gives zero, shown blank, and not a
    // commission of -1.000.
    QTest::newRow("claims beyond the premiums")
        << QStringList{"100.000", "95.000", "10.000"} << 20.0 << " ";
    QTest::newRow("nothing remains") << QStringList{"100.000", "90.000", "10.000"} << 20.0 << " ";
    // The percentage is not limited to 0–100: the 50.000 that remain give -5.000 here and 75.000
    // at 150 % in the next row.
    QTest::newRow("a negative percentage")
        << QStringList{"100.000", "40.000", "10.000"} << -10.0 << "-5.000,00 €";
    QTest::newRow("a percentage above 100")
        << QStringList{"100.000", "40.000", "10.000"} << 150.0 << "75.000,00 €";
    QTest::newRow("no claims, no costs") << QStringList{"1.000", "0", "0"} << 10.0 << "100,00 €";
    // 333,33 × 12,5 / 100 = 41,66625, which rounds to 41,67.
    QTest::newRow("to the cent when shown") << QStringList{"333,33", "0", "0"} << 12.5 << "41,67 €";
    // In doubles 0,30 - 0,10 - 0,20 is not 0, and 2,01 × 50 / 100 shows 1,00.
    QTest::newRow("cents that leave exactly nothing")
        << QStringList{"0,30", "0,10", "0,20"} << 1e6 << " ";
    QTest::newRow("an exact half cent rounds up")
        << QStringList{"2,01", "0", "0"} << 50.0 << "1,01 €";
    // The exact result is -1,005; its half cent goes up to -1,00, where the positive twin above
    // goes up to 1,01.
    QTest::newRow("a negative half cent towards plus infinity")
        << QStringList{"2,01", "0", "0"} << -50.0 << "-1,00 €";
}

// The list is read by position, so each row needs its three amounts in the order premiums, claims,
// costs.
void CalculadoresTest::profitCommission()
{
    QFETCH(QStringList, imports);
    QFETCH(double, percentatge);
    QFETCH(QString, profit);
    const Import r = CalculProfit(imp(qPrintable(imports[0])), imp(qPrintable(imports[1])),
                                  imp(qPrintable(imports[2])), percentatge);
    QCOMPARE(TextImport(Contingut::Import, r), profit);
}

void CalculadoresTest::differences_data()
{
    QTest::addColumn<QString>("prima");
    QTest::addColumn<double>("cedent");
    QTest::addColumn<double>("corretatge");
    // The total rate is an input of its own; the rows here set it to the sum of the other two.
    QTest::addColumn<double>("total");
    // Cedent commission, net premium, office commission, total commission,
    // net reinsurance premium.
    QTest::addColumn<QStringList>("imports");
    QTest::newRow("a quarter to the cedent, 2,5% to the office")
        << "10.000" << 25.0 << 2.5 << 27.5
        << QStringList{"2.500,00 €", "7.500,00 €", "250,00 €", "2.750,00 €", "7.250,00 €"};
    // The commission 41,66625 is rounded to 41,67 first, and the net premium is then 333,33 -
    // 41,67 = 291,66.
    QTest::newRow("net premium from the commission as shown")
        << "333,33" << 12.5 << 0.0 << 12.5
        << QStringList{"41,67 €", "291,66 €", "0,00 €", "41,67 €", "291,66 €"};
    // Shows why the order matters: 0,125 rounds to 0,13 and leaves 0,87, while rounding the net
    // 0,875 by itself would give 0,88, and the two parts would add up to 1,01.
    QTest::newRow("a half cent: 1,00 - 0,13, not 0,875 rounded")
        << "1" << 12.5 << 0.0 << 12.5
        << QStringList{"0,13 €", "0,87 €", "0,00 €", "0,13 €", "0,87 €"};
    // Doubles make 2,01 × 50 / 100 a hair below 1,005: 1,00 and 1,01.
    QTest::newRow("an exact half cent rounds up")
        << "2,01" << 50.0 << 0.0 << 50.0
        << QStringList{"1,01 €", "1,00 €", "0,00 €", "1,01 €", "1,00 €"};
    // The commission may exceed the premium; the net premium then turns negative and is not held
    // at zero.
    QTest::newRow("a cedent rate above 100")
        << "1.000" << 120.0 << 0.0 << 120.0
        << QStringList{"1.200,00 €", "-200,00 €", "0,00 €", "1.200,00 €", "-200,00 €"};
    QTest::newRow("a negative premium")
        << "-1.000" << 25.0 << 2.5 << 27.5
        << QStringList{"-250,00 €", "-750,00 €", "-25,00 €", "-275,00 €", "-725,00 €"};
    QTest::newRow("no premium") << "0" << 25.0 << 2.5 << 27.5 << QStringList(5, "0,00 €");
}

// The results are listed in the order of the expected column and written with ImportAmbZero, so
// that a zero commission reads 0,00 € and not a blank.
void CalculadoresTest::differences()
{
    QFETCH(QString, prima);
    QFETCH(double, cedent);
    QFETCH(double, corretatge);
    QFETCH(double, total);
    QFETCH(QStringList, imports);
    const Diferencies r = CalculDiferencies({imp(qPrintable(prima)), cedent, corretatge, total});
    QStringList mostrats;
    for (Import x :
         {r.comissioCedent, r.primaNeta, r.corretatge, r.comissioTotal, r.primaNetaReasseguro})
        mostrats << TextImport(Contingut::ImportAmbZero, x);
    QCOMPARE(mostrats, imports);
    // Each net premium and its commission make up the ceded premium exactly.
    QCOMPARE(r.primaNeta + r.comissioCedent, imp(qPrintable(prima)));
    // Holds to the cent because the net premium is what the rounded commission leaves, not a
    // second rounded percentage.
    QCOMPARE(r.primaNetaReasseguro + r.comissioTotal, imp(qPrintable(prima)));
}

// A result beyond what an amount holds is refused, where doubles would show a
// number no amount box could take back.
void CalculadoresTest::resultsBeyondAnAmountAreRefused()
{
    const Import maxim = imp("99.999.999.999,99");
    QVERIFY_THROWS_EXCEPTION(ErrorImport, CalculProfit(maxim, Import(), Import(), 9999999));
    // Only the office rate is excessive here; the cedent and total rates are 0, so the office
    // commission alone has to raise the error.
    QVERIFY_THROWS_EXCEPTION(ErrorImport, CalculDiferencies({maxim, 0, 9999999, 0}));
    const Unitat pc = Unitat::PerCent;
    QVERIFY_THROWS_EXCEPTION(ErrorImport,
                             CalculProrrata({maxim, 100, pc, 100, pc, 100, 1, 3'000'000}));
    // The limit itself is allowed: 100 % of the largest amount returns it unchanged, so
    // multiplying by the percentage on the way must not raise the error.
    QCOMPARE(CalculProfit(maxim, Import(), Import(), 100), maxim);
}
