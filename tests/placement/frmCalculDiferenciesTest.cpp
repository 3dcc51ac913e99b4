/*
 * Types into the differences calculator's boxes and compares the texts it shows. Boxes 0 to 3 hold
 * the premium, the cedent's rate, the office's rate and the total rate; the labels hold the
 * amounts worked out from them. `entra` types and then leaves the box, after which `caixes` and
 * `resultats` read the window back as lists of text.
 */
#include "frmCalculDiferenciesTest.h"

#include "ProvaFinestres.h"
#include "ScriptedDialegs.h"
#include "placement/frmCalculDiferencies.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

QStringList caixes(frmCalculDiferencies& w)
{
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << textDe(w, QString("txtFields_%1").arg(i));
    return out;
}

// Cedent commission, net premium, office commission, total commission, net
// reinsurance premium.
QStringList resultats(frmCalculDiferencies& w)
{
    QStringList out;
    // The labels' indexes do not follow the order of the results, so label 4 is read first.
    for (int i : {4, 0, 1, 2, 3})
        out << textDe(w, QString("lblFields_%1").arg(i));
    return out;
}

void entra(frmCalculDiferencies& w, int caixa, const QString& text)
{
    const QString nom = QString("txtFields_%1").arg(caixa);
    escriuA(w, nom, text);
    // Leaving the box belongs to the entry: the formatted text and new results are expected after
    // it.
    surtDe(w, nom);
}

} // namespace

void frmCalculDiferenciesTest::opensOnZeros()
{
    ScriptedDialegs d;
    frmCalculDiferencies w(d);
    QCOMPARE(w.windowTitle(), "Cálculo de diferencias");
    QCOMPARE(caixes(w), QStringList({"0,00 €", "0,0000", "0,0000", "0,0000"}));
    QCOMPARE(resultats(w), QStringList(5, "0,00 €"));
}

// The boxes entered in turn, as (box, text) pairs; the office's rate sets the
// total, the total sets the office's rate, the cedent's rate neither.
void frmCalculDiferenciesTest::ratesFollowEachOther_data()
{
    QTest::addColumn<QList<int>>("ordre");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QStringList>("mostrats");
    QTest::addColumn<QStringList>("resultats");
    // 25 % of 10.000 is 2.500, leaving 7.500; the rates add up to 27,5, so the total is 2.750 and
    // the net 7.250.
    QTest::newRow("office rate sets the total")
        << QList<int>{0, 1, 2} << QStringList{"10000", "25", "2,5"}
        << QStringList{"10.000,00 €", "25,0000", "2,5000", "27,5000"}
        << QStringList{"2.500,00 €", "7.500,00 €", "250,00 €", "2.750,00 €", "7.250,00 €"};
    // 12,5 % of 333,33 is 41,66625, shown as 41,67, and 333,33 less 41,67 is 291,66.
    QTest::newRow("net premium from the commission shown")
        << QList<int>{0, 1, 2} << QStringList{"333,33", "12,5", "0"}
        << QStringList{"333,33 €", "12,5000", "0,0000", "12,5000"}
        << QStringList{"41,67 €", "291,66 €", "0,00 €", "41,67 €", "291,66 €"};
    // A total of 20 less the cedent's 25 puts the office's rate at -5, which on 1.000 is -50.
    QTest::newRow("total below the cedent's rate")
        << QList<int>{0, 1, 3} << QStringList{"1000", "25", "20"}
        << QStringList{"1.000,00 €", "25,0000", "-5,0000", "20,0000"}
        << QStringList{"250,00 €", "750,00 €", "-50,00 €", "200,00 €", "800,00 €"};
    // The last entry reworks the cedent's commission to 300 and the net premium to 700, while the
    // total stays at 27,5.
    QTest::newRow("cedent's rate changed after the total")
        << QList<int>{0, 1, 2, 1} << QStringList{"1000", "25", "2,5", "30"}
        << QStringList{"1.000,00 €", "30,0000", "2,5000", "27,5000"}
        << QStringList{"300,00 €", "700,00 €", "25,00 €", "275,00 €", "725,00 €"};
    QTest::newRow("negative premium")
        << QList<int>{0, 1, 2} << QStringList{"-1000", "25", "2,5"}
        << QStringList{"-1.000,00 €", "25,0000", "2,5000", "27,5000"}
        << QStringList{"-250,00 €", "-750,00 €", "-25,00 €", "-275,00 €", "-725,00 €"};
}

void frmCalculDiferenciesTest::ratesFollowEachOther()
{
    QFETCH(QList<int>, ordre);
    QFETCH(QStringList, textos);
    QFETCH(QStringList, mostrats);
    QFETCH(QStringList, resultats);
    ScriptedDialegs d;
    frmCalculDiferencies w(d);
    for (int i = 0; i < ordre.size(); ++i)
        entra(w, ordre[i], textos[i]);
    QCOMPARE(caixes(w), mostrats);
    // The fetched list hides the function of the same name, hence the `::`.
    QCOMPARE(::resultats(w), resultats);
}

// A box that holds no number leaves the results, and the rate linked to it,
// as they were.
void frmCalculDiferenciesTest::boxWithoutNumberKeepsTheResults()
{
    ScriptedDialegs d;
    frmCalculDiferencies w(d);
    entra(w, 0, "10000");
    entra(w, 1, "25");
    entra(w, 2, "2,5");
    const QStringList abans = resultats(w);
    entra(w, 2, "");
    QCOMPARE(caixes(w), QStringList({"10.000,00 €", "25,0000", "", "27,5000"}));
    QCOMPARE(resultats(w), abans);
    // The total now sets the emptied box again: 30 less 25 is 5.
    entra(w, 3, "30");
    QCOMPARE(caixes(w), QStringList({"10.000,00 €", "25,0000", "5,0000", "30,0000"}));
    QCOMPARE(resultats(w)[3], "3.000,00 €");
    // Without a readable cedent's rate, the office's 1 has nothing to be added to, so the total
    // stays at 30.
    entra(w, 1, "x");
    entra(w, 2, "1");
    QCOMPARE(caixes(w), QStringList({"10.000,00 €", "x", "1,0000", "30,0000"}));
    QCOMPARE(resultats(w)[3], "3.000,00 €");
}

// Enter stays in the box and the keypad's decimal key types what it types in
// any text box.
void frmCalculDiferenciesTest::keysOfAPlainTextBox()
{
    ScriptedDialegs d;
    frmCalculDiferencies w(d);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* prima = w.findChild<QLineEdit*>("txtFields_0");
    prima->setFocus();
    QTRY_VERIFY(prima->hasFocus());
    prima->clear();
    QTest::keyClick(prima, Qt::Key_1);
    QTest::keyClick(prima, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(prima, Qt::Key_5);
    QTest::keyClick(prima, Qt::Key_Return);
    // The box has not been left, so its text is still as typed, with a point and no currency.
    QCOMPARE(prima->text(), "1.5");
    QVERIFY(prima->hasFocus());
    // In a dialog Enter can press a default button; the window staying open shows that none closed
    // it.
    QVERIFY(w.isVisible());
}
