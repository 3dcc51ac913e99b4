/*
 * Drives the two windows that write premium payment letters: step 1 takes a period and filters,
 * step 2 lists the movements and writes the chosen letters. Each test builds its own ProvaAvisos,
 * presses buttons by object name, then reads back the recorded dialogs, the files handed to the
 * launcher, the claimed movements and the stored date. Step 2 opens as a modal from step 1's
 * "cmbSeguent", so its handler is set with alObrirModal before that press. The date kept under
 * ClauDataCartaPrimes links one run to the next: it is where the proposed period starts from, and
 * a finished run moves it on.
 */
#include "frmCartaPrimesTest.h"

#include "FallesProva.h"
#include "ProvaAvisos.h"
#include "ProvaMides.h"
#include "app/frmLlista.h"
#include "db/RowSet.h"
#include "documents/AvisosPrimes.h"
#include "documents/FinestresDocuments.h"
#include "documents/frmCartaPrimes.h"
#include "documents/frmCartaPrimesFase2.h"
#include "platform/Dialegs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The name must be that of a radio button in the window, as the pointer found is used unchecked.
bool triada(QWidget& w, const char* opcio)
{
    return w.findChild<QRadioButton*>(opcio)->isChecked();
}

// The grid's lines, their cells joined by "|".
QStringList liniesAvisos(QWidget& w)
{
    // Every cell needs an item, since item() gives null for one never set. The first cell is the
    // mark: "V" when the line is chosen, a blank when not.
    auto* g = w.findChild<QTableWidget*>("grdDetall");
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->columnCount(); ++c)
            cells << g->item(r, c)->text();
        out << cells.join('|');
    }
    return out;
}

QString dataCartaPrimes(ProvaSessio& p)
{
    return p.valor("SELECT Valor FROM Configuracio WHERE Parametre = ?", {ClauDataCartaPrimes})
        .toString();
}

// Step 1 as the main window shows it, deleted when it closes.
QPointer<QWidget> obrePas1(ProvaSessio& p)
{
    // The window has no parent, so a test that never closes it must delete it. The QPointer
    // returned turns null once the window is gone, which is how tests see that step 1 closed.
    auto* w = new frmCartaPrimes(p.sessio);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

} // namespace

void frmCartaPrimesTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
    // Done once for the class, before any test presses a button that opens another window.
    RegistraFinestresDocuments();
}

void frmCartaPrimesTest::proposedPeriod_data()
{
    // A QVariant, so that an invalid one can stand for a key that is not stored at all.
    QTest::addColumn<QVariant>("guardat");
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QString>("fins");
    // Today is 15 February 2024: a first run proposes its month.
    QTest::newRow("no key") << QVariant() << "01/02/2024"
                            << "29/02/2024";
    // The period starts the day after the stored date and runs one month less a day: from
    // 31/01/2007 it starts on 01/02, a month on is 01/03, and the day before is 28/02.
    QTest::newRow("end of January") << QVariant("31/01/2007") << "01/02/2007"
                                    << "28/02/2007";
    // The start is 31/01, a month on is cut to 28/02 because February is shorter, and the day
    // before that is 27/02.
    QTest::newRow("month shorter") << QVariant("30/01/2007") << "31/01/2007"
                                   << "27/02/2007";
    // Text that is no date counts as no key: the current month is proposed, to the 29th as 2024 is
    // a leap year.
    QTest::newRow("no date") << QVariant("abc") << "01/02/2024"
                             << "29/02/2024";
}

void frmCartaPrimesTest::proposedPeriod()
{
    QFETCH(QVariant, guardat);
    ProvaAvisos p;
    // The clock is fixed before the window is built, because the proposal for a first run depends
    // on today's date.
    p.rellotge.fixa(QDateTime(QDate(2024, 2, 15), QTime(9, 0)));
    if (guardat.isValid())
        p.executa("INSERT INTO Configuracio (Parametre, Valor) VALUES (?, ?)",
                  {ClauDataCartaPrimes, guardat});
    frmCartaPrimes w(p.sessio);
    w.show();
    QCOMPARE(w.windowTitle(), "Carta de aviso de pagos de primas (fase 1/2)");
    QTEST(textDe(w, "mtxtFields_0"), "desde");
    QTEST(textDe(w, "mtxtFields_1"), "fins");
    auto* tipus = w.findChild<QComboBox*>("comboFields_0");
    QCOMPARE(tipus->currentText(), "Todos");
    QCOMPARE(tipus->count(), 8);
    QVERIFY(triada(w, "optFields_0") && triada(w, "optFields_2"));
    QVERIFY(activat(w, "cmbSeguent"));
    QCOMPARE(p.dialegs.texts(), QStringList());
}

void frmCartaPrimesTest::readOnlyCannotGoOn()
{
    // One letter differs from the E's, the ninth, and with it the way to step 2 is disabled while
    // the fields of step 1 still respond.
    ProvaAvisos p("EEEEEEEELEEEE");
    frmCartaPrimes w(p.sessio);
    w.show();
    QVERIFY(!activat(w, "cmbSeguent"));
    escriuA(w, "txtFields_1", "C0001");
    QVERIFY(triada(w, "optFields_3"));
}

// Each date checked in turn; the window stays as it was.
void frmCartaPrimesTest::wrongDates()
{
    ProvaAvisos p;
    const QPointer<QWidget> w = obrePas1(p);
    // Both dates are wrong at the first press, yet only the first is told; the second is told once
    // the first is put right. That makes two messages, not three.
    escriuA(*w, "mtxtFields_0", "31/02/2007");
    escriuA(*w, "mtxtFields_1", "45/13/2007");
    prem(*w, "cmbSeguent");
    escriuA(*w, "mtxtFields_0", "01/02/2007");
    prem(*w, "cmbSeguent");
    QCOMPARE(p.dialegs.texts(),
             QStringList({"Fecha inicial incorrecta", "Fecha final incorrecta"}));
    QCOMPARE(p.dialegs.missatges[1].icona, Dialegs::Icona::Error);
    QVERIFY(w && w->isVisible());
    // The session's filter still has its default value, so neither press got as far as passing one
    // on.
    QCOMPARE(p.sessio.filtre.ResultatFiltre, FiltreSeleccio{}.ResultatFiltre);
    // The window was never closed, so WA_DeleteOnClose does not free it.
    delete w;
}

// A company picked fills its code and short name and chooses "Una"; a code
// typed chooses it and leaves the name; "Todas" and "Todos" empty theirs.
void frmCartaPrimesTest::lookUpsAndOptions()
{
    ProvaAvisos p;
    frmCartaPrimes w(p.sessio);
    w.show();
    QStringList oferides;
    // Set before the press, since the modal list holds the test inside prem until this handler
    // closes it.
    alObrirModal([&oferides](QWidget* modal) {
        auto* llista = qobject_cast<frmLlista*>(modal);
        QVERIFY(llista && llista->llista());
        RowSet* rs = llista->llista();
        for (rs->moveFirst(); rs->teFila(); rs->moveNext())
            oferides << rs->valor("CodiCompanyia").toString();
        // The row the list stands on when it closes is the one picked, so the loop leaves it on
        // D0001.
        for (rs->moveFirst(); rs->teFila() && rs->valor("CodiCompanyia").toString() != "D0001";)
            rs->moveNext();
        modal->close();
    });
    prem(w, "cmbNavega_1");
    oferides.sort();
    // C0002, typed further down, is not among the companies offered: typing is not limited to the
    // list.
    QCOMPARE(oferides, QStringList({"C0001", "D0001"}));
    QCOMPARE(textDe(w, "txtFields_1"), "D0001");
    QCOMPARE(textDe(w, "lblFields_0"), "PROD");
    QVERIFY(triada(w, "optFields_3"));
    prem(w, "optFields_2");
    QCOMPARE(textDe(w, "txtFields_1"), "");
    QCOMPARE(textDe(w, "lblFields_0"), "");
    // Put in by hand because "Todas" has just emptied it; with an empty label the test could not
    // tell a name left alone from one cleared.
    w.findChild<QLabel*>("lblFields_0")->setText("MUTUA");
    escriuA(w, "txtFields_1", "C0002");
    QVERIFY(triada(w, "optFields_3"));
    QCOMPARE(textDe(w, "lblFields_0"), "MUTUA");

    escriuA(w, "txtFields_0", CodiComa);
    QVERIFY(triada(w, "optFields_1"));
    prem(w, "optFields_0");
    QCOMPARE(textDe(w, "txtFields_0"), "");
    const FiltreAvisosPrimes f = w.filtreAvisos();
    QVERIFY(!f.contracte);
    // The "-" makes a missing company fail the comparison instead of throwing.
    QCOMPARE(f.companyia.value_or("-"), "C0002");
}

// Step 2 lists the producer's premiums, all marked; one unmarked by a double
// click is left out: one letter, opened, its movement claimed, the period
// kept. The list stays as it was; leaving step 2 closes step 1 too.
void frmCartaPrimesTest::chosenLettersWritten()
{
    ProvaAvisos p;
    p.executa("INSERT INTO Configuracio (Parametre, Valor) VALUES (?, '31/12/2006')",
              {ClauDataCartaPrimes});
    const QPointer<QWidget> w = obrePas1(p);
    escriuA(*w, "txtFields_1", "D0001");
    QStringList llistades, despres;
    // The handler runs inside the press of "cmbSeguent" below, while the lists it fills by
    // reference are still alive.
    alObrirModal([&](QWidget* pas2) {
        QCOMPARE(pas2->windowTitle(), "Carta de aviso de pago de primas (fase 2/2)");
        QVERIFY(pas2->findChild<QCheckBox*>("chkFields_0")->isChecked());
        llistades = liniesAvisos(*pas2);
        // Row 1 is the second line. Its mark is cleared before printing, and the list is read
        // again afterwards to show that printing changed nothing else.
        dobleClicFila(*pas2, "grdDetall", 1);
        prem(*pas2, "cmbImprimir_1");
        despres = liniesAvisos(*pas2);
        prem(*pas2, "cmbSortir");
    });
    prem(*w, "cmbSeguent");
    QCOMPARE(
        llistades,
        QStringList({"V|01/12/06|" + CodiDocs + "|1|Hotel \"Sol\", S.A.|Mutua Cedente|1.080,00 €",
                     "V|07/12/06|" + CodiSenseCedent + "|7||Productor SL|400,00 €"}));
    // value() gives an empty string when the line is missing, so a short list fails here instead
    // of stopping the program.
    QCOMPARE(despres.value(1).left(2), " |");
    QCOMPARE(despres.value(0), llistades.value(0));
    QCOMPARE(p.dialegs.texts(),
             QStringList{"Se han generado 1 cartas  de aviso de pago de primas"});
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Informacio);
    QCOMPARE(p.llancador.oberts, QStringList{p.carta(CodiDocs, 1)});
    QCOMPARE(p.reclamats(), QStringList{CodiDocs + "/1 01/06/2024"});
    // With 31/12/2006 stored, the proposed period was 01/01/2007 to 31/01/2007; its end is now
    // stored and the next run starts from there.
    QCOMPARE(dataCartaPrimes(p), "31/01/2007");
    // Deletion on close waits for the event loop, so this polls until the pointer turns null.
    QTRY_VERIFY(!w);
}

// "Desmarcar" then a run: no letter, the period moves on all the same;
// "Marcar" marks every line again.
void frmCartaPrimesTest::nothingMarkedStillMovesThePeriod()
{
    ProvaAvisos p;
    p.executa("INSERT INTO Configuracio (Parametre, Valor) VALUES (?, '31/12/2006')",
              {ClauDataCartaPrimes});
    const QPointer<QWidget> w = obrePas1(p);
    // The type narrows the list to one line, which the size checked below confirms.
    w->findChild<QComboBox*>("comboFields_0")->setCurrentText("CQS");
    QStringList marques;
    alObrirModal([&](QWidget* pas2) {
        pas2->findChild<QCheckBox*>("chkFields_0")->setChecked(false);
        // The order matters: the marks are cleared, the run is made with none, and only then are
        // they set again and read.
        prem(*pas2, "cmbSelCap_0");
        prem(*pas2, "cmbImprimir_0");
        prem(*pas2, "cmbSelTots");
        marques = liniesAvisos(*pas2);
        pas2->close();
    });
    prem(*w, "cmbSeguent");
    QCOMPARE(p.dialegs.texts(), QStringList{"No se ha generado ninguna carta de aviso de pago de "
                                            "primas para el intervalo de fechas indicado"});
    QCOMPARE(marques.size(), 1);
    QVERIFY(marques[0].startsWith("V|01/12/06|" + CodiComa));
    QCOMPARE(p.reclamats(), QStringList());
    QCOMPARE(dataCartaPrimes(p), "31/01/2007");
    QTRY_VERIFY(!w);
}

// The letters' folder cannot be written: no letter, no claim, the run
// says how many letters are missing and the period stays for the next run.
void frmCartaPrimesTest::lettersNotWrittenKeepThePeriod()
{
    ProvaAvisos p;
    p.executa("INSERT INTO Configuracio (Parametre, Valor) VALUES (?, '31/12/2006')",
              {ClauDataCartaPrimes});
    // Checked, as a folder still open to writing would make the rest of the test prove nothing.
    QVERIFY(BloquejaCarpeta(p.docs.filePath("Avisos")));
    // Step 2 is built directly, without step 1. The three empty fields after the dates restrict
    // nothing, so January's three letters are all attempted.
    frmCartaPrimesFase2 w(p.sessio, {QDate(2007, 1, 1), QDate(2007, 1, 31), {}, {}, {}});
    w.show();
    prem(w, "cmbImprimir_0");
    const QStringList texts = p.dialegs.texts();
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts[0].startsWith("No se han podido generar estos documentos:\n"),
             qPrintable(texts[0]));
    QCOMPARE(texts[1], "No se han podido generar 3 cartas de aviso de pago de primas");
    QCOMPARE(p.reclamats(), QStringList());
    // The stored date has not moved, so the next run proposes January again.
    QCOMPARE(dataCartaPrimes(p), "31/12/2006");
}

void frmCartaPrimesTest::boxWarnsOfAnEarlierLetter_data()
{
    QTest::addColumn<bool>("avisa");
    QTest::newRow("ticked") << true;
    QTest::newRow("cleared") << false;
}

// Ticked, as the window opens, an earlier letter of the movement stays and
// is told; cleared, it is replaced without a word. The movement is claimed
// either way.
void frmCartaPrimesTest::boxWarnsOfAnEarlierLetter()
{
    QFETCH(bool, avisa);
    ProvaAvisos p;
    // The old file goes exactly where the window would write the letter of movement 1, or the two
    // would never meet.
    const QString carta = p.carta(CodiDocs, 1);
    QVERIFY(QDir().mkpath(QFileInfo(carta).path()));
    QFile antiga(carta);
    QVERIFY(antiga.open(QIODevice::WriteOnly));
    antiga.write("antiga");
    // Closed so that the same QFile can be opened again below, when it reads whatever then lies at
    // that path.
    antiga.close();
    frmCartaPrimesFase2 w(p.sessio, {QDate(2007, 1, 1), QDate(2007, 1, 31), {}, {}, {}});
    w.show();
    auto* caixa = w.findChild<QCheckBox*>("chkFields_0");
    QVERIFY(caixa->isChecked());
    caixa->setChecked(avisa);
    prem(w, "cmbImprimir_0");
    QCOMPARE(p.dialegs.texts().contains("El documento ya existe"), avisa);
    QVERIFY(antiga.open(QIODevice::ReadOnly));
    QCOMPARE(antiga.readAll() == "antiga", avisa);
    // Three movements fall in the period. A letter kept is not counted as made, hence 2 when
    // warned and 3 when the old one is replaced.
    QCOMPARE(p.dialegs.texts().last(),
             avisa ? "Se han generado 2 cartas  de aviso de pago de primas"
                   : "Se han generado 3 cartas  de aviso de pago de primas");
    QVERIFY(p.reclamats().contains(CodiDocs + "/1 01/06/2024"));
}

// Step 2's list shows "Importe" whole, heading and amounts, as it opens; a
// larger window gives the list the room, across and down.
void frmCartaPrimesTest::amountShowsWholeAndTheListGrows()
{
    ProvaAvisos p;
    frmCartaPrimesFase2 w(p.sessio, {QDate(2007, 1, 1), QDate(2007, 1, 31), {}, {}, {}});
    w.show();
    // Lets the layout settle, as sizes read before the events are handled may not be the final
    // ones.
    QApplication::processEvents();
    auto* g = w.findChild<QTableWidget*>("grdDetall");
    // An empty list would have no amounts to cut, and the check below would pass for nothing.
    QVERIFY(g->rowCount() > 0);
    QStringList retallats = TextosRetallats(w) + ColumnesTallades(*g);
    QVERIFY2(retallats.isEmpty(), qPrintable(retallats.join("; ")));
    const QSize abans = g->size();
    const QSize creix(200, 150);
    w.resize(w.size() + creix);
    QApplication::processEvents();
    // All the added 200 by 150 pixels must go to the list; any other widget that grew along the
    // same way would take part of them.
    QCOMPARE(g->size(), abans + creix);
}
