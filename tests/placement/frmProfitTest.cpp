/*
 * Drives the profit commission window through its boxes and checks the result label against
 * figures that can be worked by hand. Each test builds a window on scripted dialogs, types and
 * leaves the four boxes in number order, then reads back both the boxes and the result.
 */
#include "frmProfitTest.h"

#include "ProvaFinestres.h"
#include "ScriptedDialegs.h"
#include "placement/frmProfit.h"

#include <QTest>

namespace {

// Premiums, claims, costs and percentage, each typed (the comma on the
// keypad) and left.
void entra(frmProfit& w, const QStringList& textos)
{
    for (int i = 0; i < 4; ++i) {
        const QString caixa = QString("txtFields_%1").arg(i);
        escriuAmbTeclat(w, caixa, textos[i]);
        surtDe(w, caixa);
    }
}

QStringList caixes(frmProfit& w)
{
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << textDe(w, QString("txtFields_%1").arg(i));
    return out;
}

} // namespace

void frmProfitTest::opensWithNoResult()
{
    ScriptedDialegs d;
    frmProfit w(d);
    QCOMPARE(w.windowTitle(), "Cálculo de Profit Commission");
    QCOMPARE(caixes(w), QStringList({" ", " ", " ", "0,0000"}));
    QCOMPARE(textDe(w, "lblFields_0"), QString());
}

void frmProfitTest::typedFigures_data()
{
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QStringList>("mostrats");
    QTest::addColumn<QString>("profit");
    // 100.000 less 40.000 and 10.000 leaves 50.000, and 20 % of that is 10.000.
    QTest::newRow("worked example")
        << QStringList{"100000", "40000", "10000", "20"}
        << QStringList{"100.000,00 €", "40.000,00 €", "10.000,00 €", "20,0000"} << "10.000,00 €";
    // 100.000 less 95.000 and 10.000 is -5.000; the result is then blank, not a negative
    // commission.
    QTest::newRow("claims beyond the premiums")
        << QStringList{"100000", "95000", "10000", "20"}
        << QStringList{"100.000,00 €", "95.000,00 €", "10.000,00 €", "20,0000"} << " ";
    // A result below zero is shown when the percentage causes it: -12,5 % of 50.000 is -6.250.
    QTest::newRow("negative percentage")
        << QStringList{"100000", "40000", "10000", "-12,5"}
        << QStringList{"100.000,00 €", "40.000,00 €", "10.000,00 €", "-12,5000"} << "-6.250,00 €";
    // The blank claims count as 0, and 12,5 % of 333,33 is 41,66625, which rounds to 41,67.
    QTest::newRow("amounts to the cent shown")
        << QStringList{"333,333", "", "0", "12,5"} << QStringList{"333,33 €", " ", " ", "12,5000"}
        << "41,67 €";
    // 50 % of 2,01 is exactly 1,005; rounding halves to even would give 1,00 here.
    QTest::newRow("an exact half cent rounds up")
        << QStringList{"2,01", "", "", "50"} << QStringList{"2,01 €", " ", " ", "50,0000"}
        << "1,01 €";
}

void frmProfitTest::typedFigures()
{
    QFETCH(QStringList, textos);
    QFETCH(QStringList, mostrats);
    QFETCH(QString, profit);
    ScriptedDialegs d;
    frmProfit w(d);
    entra(w, textos);
    QCOMPARE(caixes(w), mostrats);
    QCOMPARE(textDe(w, "lblFields_0"), profit);
}

void frmProfitTest::boxWithoutNumberKeepsTheResult()
{
    const QStringList textos = {"100000", "40000", "10000", "20"};
    ScriptedDialegs d;
    frmProfit w(d);
    entra(w, textos);
    for (int i = 0; i < 4; ++i) {
        const QString caixa = QString("txtFields_%1").arg(i);
        escriuA(w, caixa, "1,2,3");
        surtDe(w, caixa);
        QCOMPARE(textDe(w, caixa), "1,2,3");
        QCOMPARE(textDe(w, "lblFields_0"), "10.000,00 €");
        // The good figure goes back in, so that each round has just one unreadable box.
        escriuA(w, caixa, textos[i]);
        surtDe(w, caixa);
    }
}

// A result beyond what an amount holds is told, and the result stays.
void frmProfitTest::resultBeyondAnAmountIsTold()
{
    ScriptedDialegs d;
    frmProfit w(d);
    entra(w, {"99.999.999.999", "0", "0", "20"});
    QCOMPARE(textDe(w, "lblFields_0"), "19.999.999.999,80 €");
    QVERIFY(d.missatges.isEmpty());
    // This percentage takes the result to about 10^16, while the earlier 20 % still fitted.
    escriuA(w, "txtFields_3", "9999999");
    surtDe(w, "txtFields_3");
    QCOMPARE(d.texts(), QStringList{"Desbordamiento: el importe está fuera de límites"});
    QCOMPARE(textDe(w, "lblFields_0"), "19.999.999.999,80 €");
}
