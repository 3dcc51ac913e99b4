/*
 * Checks the dictionary window: the messages of a refused save, the list box that goes with one of
 * the kinds, the number given to a new concept and the deletes that are refused. The position
 * chosen in the kind box is the number stored in TipusDada, and 5 is the list, so the tests choose
 * kinds by index.
 */
#include "frmDiccionariTest.h"

#include "ProvaMestres.h"
#include "masters/frmDiccionari.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTest>

namespace {

QComboBox* tipus(QWidget& w)
{
    return w.findChild<QComboBox*>("comboFields_0");
}
QPlainTextEdit* llista(QWidget& w)
{
    return w.findChild<QPlainTextEdit*>("txtFields_2");
}

} // namespace

void frmDiccionariTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void frmDiccionariTest::bothMessagesInOneSave()
{
    ProvaMestres p;
    frmDiccionari w(p.sessio);
    prem(w, "cmbAfegir");
    escriuA(w, "txtFields_1", "  ");
    // Kind 5 needs at least one element. With only spaces typed in both boxes, a single save has
    // two things to refuse.
    tipus(w)->setCurrentIndex(5);
    QTest::keyClicks(llista(w), "   ");
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(),
             QStringList({"Es obligatorio indicar una descripción para el elemnto del diccionario",
                          "Es obligatorio indicar al menos un elemento para la lista"}));
    // The window is still adding after the refusal, so what was typed can be put right.
    QVERIFY(!w.navegant());
    QCOMPARE(p.compta("SELECT count(*) FROM DiccionariDefinicio"), 0);
}

// The list box shows for lists only and keeps its text while hidden; its
// lines are stored with carriage return and line feed, typed with Ctrl+Enter
// since Enter moves on.
void frmDiccionariTest::listKindAndItsLines()
{
    ProvaMestres p;
    p.executa({"INSERT INTO DiccionariDefinicio (CodiConcepte, Descripcio) VALUES (12, 'Zona')"});
    frmDiccionari w(p.sessio);
    prem(w, "cmbAfegir");
    escriuA(w, "txtFields_1", "Sector");
    tipus(w)->setCurrentIndex(5);
    QVERIFY(!llista(w)->isHidden());
    QTest::keyClicks(llista(w), "Norte");
    QTest::keyClick(llista(w), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(llista(w), "Sur");
    // Enter alone must add no line: the stored text ends in "Sur" with no line break after it.
    QTest::keyClick(llista(w), Qt::Key_Return);
    // Going to another kind and back hides the box for a moment; the text saved below shows that
    // it was not emptied.
    tipus(w)->setCurrentIndex(6);
    QVERIFY(llista(w)->isHidden());
    tipus(w)->setCurrentIndex(5);
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    // The highest number in the table was 12, so the new concept gets 13.
    QCOMPARE(textDe(w, "txtFields_0"), "13");
    QSqlQuery q = ConsultaProva(p.c(), "SELECT TipusDada, LlistaElements FROM DiccionariDefinicio"
                                       " WHERE CodiConcepte = 13");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 5);
    QCOMPARE(q.value(1).toString(), "Norte\r\nSur");
}

void frmDiccionariTest::unknownKindShownAsFreeText()
{
    ProvaMestres p;
    // Kind 9 has no entry in the box, so the window falls back to its free text kind.
    p.executa({"INSERT INTO DiccionariDefinicio (CodiConcepte, Descripcio, TipusDada,"
               " LlistaElements) VALUES (1, 'Raro', 9, 'A')"});
    frmDiccionari w(p.sessio);
    QCOMPARE(tipus(w)->currentText(), "Texto libre");
    QVERIFY(llista(w)->isHidden());
    prem(w, "cmbModificar");
    prem(w, "cmbGravar");
    // Saving without a change stores the kind shown, so 9 becomes 0, while the hidden list text
    // "A" is kept.
    QCOMPARE(ValorProva(p.c(), "SELECT TipusDada FROM DiccionariDefinicio").toInt(), 0);
    QCOMPARE(ValorProva(p.c(), "SELECT LlistaElements FROM DiccionariDefinicio").toString(), "A");
}

void frmDiccionariTest::deleteRefusedWhileUsed_data()
{
    QTest::addColumn<bool>("usat");
    QTest::newRow("unused") << false;
    QTest::newRow("used") << true;
}

void frmDiccionariTest::deleteRefusedWhileUsed()
{
    QFETCH(bool, usat);
    ProvaMestres p;
    p.executa({"INSERT INTO DiccionariDefinicio (CodiConcepte, Descripcio) VALUES (1, 'Zona')"});
    if (usat)
        p.executa({"INSERT INTO DiccionariComu (Codi, Comptador, CodiConcepte)"
                   " VALUES (' GENERICO-ACCIONES', 1, 1)"});
    // The window is built after the rows are in, so it opens on the concept that comprovaEsborrat
    // tries to delete.
    frmDiccionari w(p.sessio);
    comprovaEsborrat(p, w, "DiccionariDefinicio", "1", usat ? "DiccionariComu" : "");
}
