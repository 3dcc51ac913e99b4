#include "frmProrrataTest.h"

#include "ProvaFinestres.h"
#include "ServeisProva.h"
#include "placement/frmProrrata.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

const QStringList Resultats = {"lblFields_1", "lblFields_2", "lblFields_3", "lblFields_0",
                               "lblFields_4"};

QStringList resultats(frmProrrata& w)
{
    QStringList out;
    for (const QString& r : Resultats)
        out << textDe(w, r);
    return out;
}

// Types a box as the user does, the comma on the keypad, and leaves it.
void entra(frmProrrata& w, const QString& caixa, const QString& text)
{
    escriuAmbTeclat(w, caixa, text);
    surtDe(w, caixa);
}

// A date typed into its masked box: the digits alone, the mask puts the slashes.
void entraData(frmProrrata& w, const QString& caixa, const QString& data)
{
    entra(w, caixa, QString(data).remove('/'));
}

// Capital, rate, surcharge and share, then the reference and the new period.
void entraTot(frmProrrata& w, const QStringList& numeros, const QStringList& dates)
{
    const QStringList caixes = {"txtFields_0", "txtFields_1", "txtFields_2", "txtFields_3"};
    for (int i = 0; i < 4; ++i)
        entra(w, caixes[i], numeros[i]);
    const QStringList mtxt = {"mtxtFields_2", "mtxtFields_3", "mtxtFields_0", "mtxtFields_1"};
    for (int i = 0; i < 4; ++i)
        entraData(w, mtxt[i], dates[i]);
}

const QStringList Any2023 = {"01/01/2023", "31/12/2023", "01/01/2023", "31/12/2023"};
const QStringList Exemple = {"01/01/2023", "31/12/2023", "01/01/2023", "30/06/2023"};

} // namespace

void frmProrrataTest::opensOnTheCurrentYear()
{
    ServeisProva s; // today is 1 June 2024
    frmProrrata w(s.sessio);
    QCOMPARE(w.windowTitle(), "Cálculo de prorratas");
    QCOMPARE(w.findChild<QToolButton*>("cmbSortir")->toolTip(), "Salir de  la pantalla");
    const QStringList caixes = {"txtFields_0",  "txtFields_3",  "txtFields_1",  "txtFields_2",
                                "mtxtFields_2", "mtxtFields_3", "mtxtFields_0", "mtxtFields_1"};
    QStringList textos;
    for (const QString& c : caixes)
        textos << textDe(w, c);
    QCOMPARE(textos, QStringList({" ", "100,0000", "0,0000", "0,0000", "01/01/2024", "31/12/2024",
                                  "01/01/2024", "31/12/2024"}));
    QVERIFY(w.findChild<QRadioButton*>("optFields_0")->isChecked());
    QVERIFY(w.findChild<QRadioButton*>("optFields_2")->isChecked());
    QCOMPARE(resultats(w), QStringList(5, QString()));
    // The first box left shows the year's days, and a blank capital counts as 0.
    surtDe(w, "txtFields_3");
    QCOMPARE(resultats(w), QStringList({"366", "366", "0,0000", " ", " "}));
}

// The office's worked example and its edges, typed into the window.
void frmProrrataTest::typedFiguresAsShown_data()
{
    QTest::addColumn<QStringList>("numeros"); // capital, rate, surcharge, share
    QTest::addColumn<bool>("taxaPerMil");
    QTest::addColumn<bool>("recarrecPerMil");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QStringList>("resultats"); // days, days, rate, premium, capital
    QTest::newRow("worked example")
        << QStringList{"1000000", "2", "5", "50"} << true << false << Exemple
        << QStringList{"365", "181", "0,9918", "520,68 €", "247.945,21 €"};
    QTest::newRow("decimals from the keypad")
        << QStringList{"1.000,5", "1,5", "0", "100"} << false << false
        << QStringList{"01/01/2024", "31/12/2024", "01/01/2024", "31/12/2024"}
        << QStringList{"366", "366", "1,5000", "15,01 €", "1.000,50 €"};
    QTest::newRow("one day") << QStringList{"365000", "1", "0", "100"} << false << false
                             << QStringList{"01/01/2023", "31/12/2023", "15/03/2023", "15/03/2023"}
                             << QStringList{"365", "1", "0,0027", "10,00 €", "1.000,00 €"};
    QTest::newRow("surcharge per mille")
        << QStringList{"100000", "1", "5", "100"} << false << true << Any2023
        << QStringList{"365", "365", "1,0000", "1.005,00 €", "100.000,00 €"};
    QTest::newRow("reference period of no days")
        << QStringList{"1000000", "2", "5", "50"} << true << false
        << QStringList{"02/01/2023", "01/01/2023", "01/01/2023", "30/06/2023"}
        << QStringList{"0", "181", "0,0000", " ", " "};
    QTest::newRow("no capital") << QStringList{"", "2", "0", "100"} << false << false << Any2023
                                << QStringList{"365", "365", "2,0000", " ", " "};
}

void frmProrrataTest::typedFiguresAsShown()
{
    QFETCH(QStringList, numeros);
    QFETCH(bool, taxaPerMil);
    QFETCH(bool, recarrecPerMil);
    QFETCH(QStringList, dates);
    QFETCH(QStringList, resultats);
    ServeisProva s;
    frmProrrata w(s.sessio);
    if (taxaPerMil) prem(w, "optFields_1");
    if (recarrecPerMil) prem(w, "optFields_3");
    entraTot(w, numeros, dates);
    QCOMPARE(::resultats(w), resultats);
    QVERIFY(s.dialegs.missatges.isEmpty());
}

// A number out of its range, or no number, stops the calculation without a
// word; the box shows a number in its format and keeps a text as typed.
void frmProrrataTest::failedCheckKeepsTheResults_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mostrat");
    QTest::newRow("capital not a number") << "txtFields_0"
                                          << "1000x"
                                          << "1000x";
    QTest::newRow("rate above 100") << "txtFields_1"
                                    << "100,5"
                                    << "100,5000";
    QTest::newRow("negative rate") << "txtFields_1"
                                   << "-1"
                                   << "-1,0000";
    QTest::newRow("surcharge above 100") << "txtFields_2"
                                         << "101"
                                         << "101,0000";
    QTest::newRow("share above 100") << "txtFields_3"
                                     << "150"
                                     << "150,0000";
    QTest::newRow("blank share") << "txtFields_3"
                                 << ""
                                 << "";
}

void frmProrrataTest::failedCheckKeepsTheResults()
{
    QFETCH(QString, caixa);
    QFETCH(QString, text);
    QFETCH(QString, mostrat);
    ServeisProva s;
    frmProrrata w(s.sessio);
    prem(w, "optFields_1");
    entraTot(w, {"1000000", "2", "5", "50"}, Exemple);
    const QStringList abans = resultats(w);
    entra(w, caixa, text);
    QCOMPARE(textDe(w, caixa), mostrat);
    QCOMPARE(resultats(w), abans);
    prem(w, "optFields_0"); // a unit clicked does not get past the check either
    QCOMPARE(resultats(w), abans);
    QVERIFY(s.dialegs.missatges.isEmpty());
}

// A period's days follow its dates while the other period has a date that is
// not one; the rest waits for all four.
void frmProrrataTest::periodsCountOnTheirOwn()
{
    ServeisProva s;
    frmProrrata w(s.sessio);
    entraTot(w, {"1000000", "2", "0", "100"}, Any2023);
    QCOMPARE(resultats(w), QStringList({"365", "365", "2,0000", "20.000,00 €", "1.000.000,00 €"}));
    entraData(w, "mtxtFields_1", "31/02/2023");
    QCOMPARE(textDe(w, "mtxtFields_1"), "31/02/2023");
    entraData(w, "mtxtFields_3", "31/12/2024");
    QCOMPARE(resultats(w), QStringList({"731", "365", "2,0000", "20.000,00 €", "1.000.000,00 €"}));
    entraData(w, "mtxtFields_1", "31/12/2024");
    QCOMPARE(resultats(w), QStringList({"731", "731", "2,0000", "20.000,00 €", "1.000.000,00 €"}));
}

// "%" to "‰" divides the premium by ten and leaves the prorated rate as it
// shows; the surcharge's unit takes it from 105/100 to 1005/1000.
void frmProrrataTest::unitsRecomputeWhenClicked()
{
    ServeisProva s;
    frmProrrata w(s.sessio);
    entraTot(w, {"1000000", "2", "5", "50"}, Exemple);
    QCOMPARE(resultats(w).mid(2), QStringList({"0,9918", "5.206,85 €", "247.945,21 €"}));
    prem(w, "optFields_1");
    QCOMPARE(resultats(w).mid(2), QStringList({"0,9918", "520,68 €", "247.945,21 €"}));
    prem(w, "optFields_3");
    QCOMPARE(resultats(w).mid(2), QStringList({"0,9918", "498,37 €", "247.945,21 €"}));
}

void frmProrrataTest::keysOfADataEntryWindow()
{
    ServeisProva s;
    frmProrrata w(s.sessio);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* capital = w.findChild<QLineEdit*>("txtFields_0");
    capital->setFocus();
    QTest::keyClicks(capital, "1500");
    QTest::keyClick(capital, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(capital, Qt::Key_5);
    QTest::keyClick(capital, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), "txtFields_3");
    QCOMPARE(capital->text(), "1.500,50 €");
    QCOMPARE(textDe(w, "lblFields_4"), "1.500,50 €");
    escriuA(w, "txtFields_1", "12345678"); // seven typed characters at most
    QCOMPARE(textDe(w, "txtFields_1"), "1234567");
    prem(w, "cmbSortir");
    QVERIFY(!w.isVisible());
}
