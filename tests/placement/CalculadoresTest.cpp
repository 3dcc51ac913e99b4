#include "CalculadoresTest.h"

#include "placement/Calculadores.h"

#include <QTest>

using Opcional = std::optional<double>;
Q_DECLARE_METATYPE(Opcional)
Q_DECLARE_METATYPE(Contingut)
Q_DECLARE_METATYPE(DadesProrrata)

void CalculadoresTest::boxesReadAsShown_data()
{
    QTest::addColumn<Contingut>("contingut");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Opcional>("valor");
    const auto import = Contingut::Import;
    QTest::newRow("blank amount is zero") << import << " " << Opcional(0);
    QTest::newRow("empty amount is zero") << Contingut::ImportAmbZero << "" << Opcional(0);
    QTest::newRow("amount as shown") << import << "-1.234.567,89 €" << Opcional(-1234567.89);
    QTest::newRow("amount as typed") << import << "1000,5" << Opcional(1000.5);
    QTest::newRow("zero amount shown") << Contingut::ImportAmbZero << "0,00 €" << Opcional(0);
    QTest::newRow("amount not a number") << import << "12a" << Opcional();
    QTest::newRow("the sign alone") << import << "€" << Opcional();
    QTest::newRow("blank rate is no number") << Contingut::Taxa << " " << Opcional();
    QTest::newRow("rate") << Contingut::Taxa << "12,5000" << Opcional(12.5);
}

void CalculadoresTest::boxesReadAsShown()
{
    QFETCH(Contingut, contingut);
    QFETCH(QString, text);
    QFETCH(Opcional, valor);
    QCOMPARE(LlegeixCaixa(contingut, text), valor);
}

void CalculadoresTest::periodDays_data()
{
    QTest::addColumn<QDate>("primer");
    QTest::addColumn<QDate>("darrer");
    QTest::addColumn<int>("dies"); // -99: no count
    QTest::newRow("a year") << QDate(2023, 1, 1) << QDate(2023, 12, 31) << 365;
    QTest::newRow("a leap year") << QDate(2024, 1, 1) << QDate(2024, 12, 31) << 366;
    QTest::newRow("half a year") << QDate(2023, 1, 1) << QDate(2023, 6, 30) << 181;
    QTest::newRow("one day") << QDate(2023, 3, 15) << QDate(2023, 3, 15) << 1;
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
    QTest::newRow("half a year, 2 per mille, 5% surcharge, half placed")
        << DadesProrrata{1e6, 2, pm, 5, pc, 50, 365, 181}
        << QStringList{"0,9918", "520,68 €", "247.945,21 €"};
    QTest::newRow("the same rate per cent: ten times the premium")
        << DadesProrrata{1e6, 2, pc, 5, pc, 50, 365, 181}
        << QStringList{"0,9918", "5.206,85 €", "247.945,21 €"};
    QTest::newRow("surcharge 5 per mille") << DadesProrrata{1e5, 1, pc, 5, pm, 100, 365, 365}
                                           << QStringList{"1,0000", "1.005,00 €", "100.000,00 €"};
    QTest::newRow("surcharge 5 per cent") << DadesProrrata{1e5, 1, pc, 5, pc, 100, 365, 365}
                                          << QStringList{"1,0000", "1.050,00 €", "100.000,00 €"};
    QTest::newRow("a leap year") << DadesProrrata{1000, 1.5, pc, 0, pc, 100, 366, 366}
                                 << QStringList{"1,5000", "15,00 €", "1.000,00 €"};
    QTest::newRow("one day of a year") << DadesProrrata{365000, 1, pc, 0, pc, 100, 365, 1}
                                       << QStringList{"0,0027", "10,00 €", "1.000,00 €"};
    QTest::newRow("a reference period of no days")
        << DadesProrrata{1e6, 2, pm, 5, pc, 50, 0, 181} << QStringList{"0,0000", " ", " "};
    QTest::newRow("a reference period that ends before it starts")
        << DadesProrrata{1000, 1, pc, 0, pc, 100, -1, 1}
        << QStringList{"-1,0000", "-10,00 €", "-1.000,00 €"};
    QTest::newRow("no capital") << DadesProrrata{0, 2, pc, 0, pc, 100, 365, 365}
                                << QStringList{"2,0000", " ", " "};
}

void CalculadoresTest::prorata()
{
    QFETCH(DadesProrrata, dades);
    QFETCH(QStringList, resultats);
    const Prorrata r = CalculProrrata(dades);
    QCOMPARE(QStringList({TextCaixa(Contingut::Taxa, r.taxa), TextCaixa(Contingut::Import, r.prima),
                          TextCaixa(Contingut::Import, r.capital)}),
             resultats);
}

void CalculadoresTest::profitCommission_data()
{
    QTest::addColumn<double>("primes");
    QTest::addColumn<double>("sinistres");
    QTest::addColumn<double>("despeses");
    QTest::addColumn<double>("percentatge");
    QTest::addColumn<QString>("profit");
    QTest::newRow("a fifth of what remains") << 1e5 << 4e4 << 1e4 << 20.0 << "10.000,00 €";
    QTest::newRow("claims beyond the premiums") << 1e5 << 9.5e4 << 1e4 << 20.0 << " ";
    QTest::newRow("nothing remains") << 1e5 << 9e4 << 1e4 << 20.0 << " ";
    QTest::newRow("a negative percentage") << 1e5 << 4e4 << 1e4 << -10.0 << "-5.000,00 €";
    QTest::newRow("a percentage above 100") << 1e5 << 4e4 << 1e4 << 150.0 << "75.000,00 €";
    QTest::newRow("no claims, no costs") << 1000.0 << 0.0 << 0.0 << 10.0 << "100,00 €";
    QTest::newRow("to the cent when shown") << 333.33 << 0.0 << 0.0 << 12.5 << "41,67 €";
}

void CalculadoresTest::profitCommission()
{
    QFETCH(double, primes);
    QFETCH(double, sinistres);
    QFETCH(double, despeses);
    QFETCH(double, percentatge);
    QFETCH(QString, profit);
    QCOMPARE(TextCaixa(Contingut::Import, CalculProfit(primes, sinistres, despeses, percentatge)),
             profit);
}

void CalculadoresTest::differences_data()
{
    QTest::addColumn<double>("prima");
    QTest::addColumn<double>("cedent");
    QTest::addColumn<double>("corretatge");
    QTest::addColumn<double>("total");
    // Cedent commission, net premium, office commission, total commission,
    // net reinsurance premium.
    QTest::addColumn<QStringList>("imports");
    QTest::newRow("a quarter to the cedent, 2,5% to the office")
        << 1e4 << 25.0 << 2.5 << 27.5
        << QStringList{"2.500,00 €", "7.500,00 €", "250,00 €", "2.750,00 €", "7.250,00 €"};
    QTest::newRow("net premium from the commission as shown")
        << 333.33 << 12.5 << 0.0 << 12.5
        << QStringList{"41,67 €", "291,66 €", "0,00 €", "41,67 €", "291,66 €"};
    QTest::newRow("a half cent: 1,00 - 0,13, not 0,875 rounded")
        << 1.0 << 12.5 << 0.0 << 12.5
        << QStringList{"0,13 €", "0,87 €", "0,00 €", "0,13 €", "0,87 €"};
    QTest::newRow("a cedent rate above 100")
        << 1000.0 << 120.0 << 0.0 << 120.0
        << QStringList{"1.200,00 €", "-200,00 €", "0,00 €", "1.200,00 €", "-200,00 €"};
    QTest::newRow("a negative premium")
        << -1000.0 << 25.0 << 2.5 << 27.5
        << QStringList{"-250,00 €", "-750,00 €", "-25,00 €", "-275,00 €", "-725,00 €"};
    QTest::newRow("no premium") << 0.0 << 25.0 << 2.5 << 27.5 << QStringList(5, "0,00 €");
}

void CalculadoresTest::differences()
{
    QFETCH(double, prima);
    QFETCH(double, cedent);
    QFETCH(double, corretatge);
    QFETCH(double, total);
    QFETCH(QStringList, imports);
    const Diferencies r = CalculDiferencies({prima, cedent, corretatge, total});
    QStringList mostrats;
    for (double x :
         {r.comissioCedent, r.primaNeta, r.corretatge, r.comissioTotal, r.primaNetaReasseguro})
        mostrats << TextCaixa(Contingut::ImportAmbZero, x);
    QCOMPARE(mostrats, imports);
}
