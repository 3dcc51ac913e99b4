/*
 * Drives the window that edits one dictionary value of a contract, against a database made anew in
 * each test. Most tests first store one concept of each kind, then build an Editor, which opens
 * the contract's values and hands them to the window as its caller would. Input goes through the
 * visible controls, and the results are read back from the controls, the recorded dialogs and the
 * tables. TipusTreball carries the mode: 1 adds, 2 modifies and 3 consults. A kind is a number
 * from 0 to 6 that indexes Controls and, as the concepts are created in the same order, also the
 * concept list.
 */
#include "frmDiccionariUnTest.h"

#include "ProvaMestres.h"
#include "db/RowSet.h"
#include "masters/frmDiccionariUn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

namespace {

// The leading space is part of the code. Its contract row is already in a fresh test database,
// while the tests on other contracts insert theirs into CapcaComu first.
const QString Generic = " GENERICO-ACCIONES";

// The control each kind is typed in.
const char* const Controls[] = {"txtFields_0",  "txtFields_1",   "txtFields_1", "txtFields_1",
                                "mtxtFields_0", "comboFields_0", "chkFields_0"};

// One concept of each kind, its code the kind + 1.
void creaConceptes(ProvaMestres& p)
{
    // The list of Zona holds an empty line and a line of three spaces on purpose. The empty line
    // is dropped and the spaces are kept, so the elements are Uno, three spaces and Dos, and Dos
    // has index 2.
    p.executa({"INSERT INTO DiccionariDefinicio (CodiConcepte, Descripcio, TipusDada,"
               " LlistaElements) VALUES (1, 'Texto', 0, NULL), (2, 'Numero', 1, NULL),"
               " (3, 'Importe', 2, NULL), (4, 'Porcentaje', 3, NULL), (5, 'Fecha', 4, NULL),"
               " (6, 'Zona', 5, 'Uno\r\n\r\n   \r\nDos\r\n'), (7, 'Vigente', 6, NULL)"});
}

// The opener's side: the contract's values, and the editor on them.
struct Editor {
    // Opens the contract's values in Comptador order and shows the window on them. The contract
    // code is a bound parameter, so a code with a quote in it needs no escaping here.
    Editor(ProvaMestres& p, int mode, const QString& contracte = Generic)
        : valors(p.sessio.connexio(),
                 "SELECT * FROM DiccionariComu WHERE Codi = ?"
                 " ORDER BY Comptador",
                 {contracte})
        , w(p.sessio)
    {
        QVERIFY2(valors.obre(), qPrintable(valors.error()));
        // Modifying and consulting work on the row where the set stands, so it is placed on the
        // first one before the window gets it.
        valors.moveFirst();
        // The mode, the contract and the rows are set before show(), so the window has them all
        // when it appears.
        w.TipusTreball = mode;
        w.CodiContracte = contracte;
        w.tDades = &valors;
        w.show();
    }
    // The index is a position in the list, not a concept code: index 3 is the concept with code 4.
    void triaConcepte(int index)
    {
        w.findChild<QComboBox*>("dcomboFields_0")->setCurrentIndex(index);
    }

    // Declared before the window because the window keeps a pointer to it: members are destroyed
    // in reverse order, so the set outlives its user.
    RowSet valors;
    frmDiccionariUn w;
};

// "#i" chooses element i of the list, any text ticks the check box; other
// kinds have the text typed in their box.
void entra(QWidget& w, int tipus, const QString& entrada)
{
    // The element number follows the '#', so "#2" selects index 2 and "#-1" leaves the list with
    // nothing selected.
    if (tipus == 5)
        w.findChild<QComboBox*>(Controls[tipus])->setCurrentIndex(entrada.mid(1).toInt());
    else if (tipus == 6)
        w.findChild<QCheckBox*>(Controls[tipus])->setChecked(!entrada.isEmpty());
    else
        escriuA(w, Controls[tipus], entrada);
}

// Gives what the user sees as text, whatever the control: the current element, "1" or "0" for the
// check box, or the box's text.
QString mostrat(QWidget& w, int tipus)
{
    QWidget* c = w.findChild<QWidget*>(Controls[tipus]);
    if (auto* llista = qobject_cast<QComboBox*>(c)) return llista->currentText();
    if (auto* marca = qobject_cast<QCheckBox*>(c)) return marca->isChecked() ? "1" : "0";
    // displayText() keeps the blanks of an input mask, so a half-typed date reads "12/__/____";
    // text() would drop the underscores.
    return qobject_cast<QLineEdit*>(c)->displayText();
}

} // namespace

void frmDiccionariUnTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void frmDiccionariUnTest::valueKinds_data()
{
    QTest::addColumn<int>("tipus");
    QTest::addColumn<QString>("entrada");
    // The text shown once the control is left, before saving.
    QTest::addColumn<QString>("vist");
    QTest::addColumn<QString>("missatge");
    // The stored text. An empty one means that the save is refused, which is unambiguous because
    // none of the accepted cases stores an empty value.
    QTest::addColumn<QString>("desat");
    const QString incorrecte = "Valor incorrecto";
    // Text is stored with its outer spaces, yet the next case shows that spaces alone count as no
    // value.
    QTest::newRow("text") << 0 << " hola "
                          << " hola "
                          << ""
                          << " hola ";
    QTest::newRow("blank text") << 0 << "  "
                                << "  "
                                << "Es obligatorio indicar el valor del elemento del diccionario"
                                << "";
    // Numbers are rounded to whole ones and grouped with a point: 1234,6 becomes 1.235, and that
    // formatted text is what gets stored.
    QTest::newRow("number") << 1 << "1234,6"
                            << "1.235"
                            << ""
                            << "1.235";
    QTest::newRow("number text") << 1 << "abc"
                                 << "abc" << incorrecte << "";
    // Nothing is typed here, so the 0 that the box starts with is what gets saved.
    QTest::newRow("amount untouched") << 2 << ""
                                      << "0"
                                      << ""
                                      << "0";
    QTest::newRow("negative amount") << 2 << "-1234,5"
                                     << "-1.234,50 €"
                                     << ""
                                     << "-1.234,50 €";
    // 100 is the highest percentage accepted. The next case, 100,01, is still formatted to four
    // decimals on leaving the box and is refused at the save.
    QTest::newRow("percentage 100") << 3 << "100"
                                    << "100,0000"
                                    << ""
                                    << "100,0000";
    QTest::newRow("percentage 100,01") << 3 << "100,01"
                                       << "100,0100" << incorrecte << "";
    QTest::newRow("date") << 4 << "31012020"
                          << "31/01/2020"
                          << ""
                          << "31/01/2020";
    // Eight digits fill the mask, but February has no day 31. The box keeps what was typed and the
    // save refuses it.
    QTest::newRow("impossible date") << 4 << "31022020"
                                     << "31/02/2020"
                                     << "Fecha incorrecta"
                                     << "";
    QTest::newRow("incomplete date") << 4 << "12"
                                     << "12/__/____"
                                     << "Fecha incorrecta"
                                     << "";
    QTest::newRow("element") << 5 << "#2"
                             << "Dos"
                             << ""
                             << "Dos";
    QTest::newRow("no element") << 5 << "#-1"
                                << ""
                                << "Es obligatorio seleccionar un elemento de la lista"
                                << "";
    // The check box is stored as a word, Sí or No, not as a number.
    QTest::newRow("ticked") << 6 << "x"
                            << "1"
                            << ""
                            << "Sí";
    QTest::newRow("not ticked") << 6 << ""
                                << "0"
                                << ""
                                << "No";
}

// Chooses a concept of the kind, types the entry, leaves the control and saves, then compares the
// screen, the dialogs, the mode and the stored row with the expected ones.
void frmDiccionariUnTest::valueKinds()
{
    QFETCH(int, tipus);
    QFETCH(QString, entrada);
    QFETCH(QString, vist);
    QFETCH(QString, missatge);
    QFETCH(QString, desat);
    ProvaMestres p;
    creaConceptes(p);
    Editor e(p, 1);
    // The number box already holds 0 before a concept is chosen.
    QCOMPARE(mostrat(e.w, 1), "0");
    e.triaConcepte(tipus);
    QCOMPARE(e.w.tipus(), tipus);
    // Kinds 1, 2 and 3 share txtFields_1, so the names are compared and not the indexes: with kind
    // 2 chosen, the box must also be visible when k is 1 or 3.
    for (int k = 0; k < 7; ++k)
        QCOMPARE(e.w.findChild<QWidget*>(Controls[k])->isHidden(),
                 QString(Controls[k]) != Controls[tipus]);
    // An empty entry means the control is left untouched, to test its starting value.
    if (!entrada.isEmpty()) {
        entra(e.w, tipus, entrada);
        surtDe(e.w, Controls[tipus]);
    }
    QCOMPARE(mostrat(e.w, tipus), vist);
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), missatge.isEmpty() ? QStringList() : QStringList{missatge});
    // A successful save turns adding into modifying, so that saving again rewrites the same row. A
    // refused one leaves the mode at 1.
    QCOMPARE(e.w.TipusTreball, desat.isEmpty() ? 1 : 2);
    QSqlQuery q = ConsultaProva(p.c(),
                                "SELECT Comptador, CodiConcepte, TipusDada, Valor"
                                " FROM DiccionariComu WHERE Codi = ?",
                                {Generic});
    // When the save is refused there must be no row at all, and nothing further to compare.
    QCOMPARE(q.next(), !desat.isEmpty());
    if (desat.isEmpty()) return;
    // The contract had no values, so numbering starts at 1.
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toInt(), tipus + 1);
    QCOMPARE(q.value(2).toInt(), tipus);
    QCOMPARE(q.value(3).toString(), desat);
    // Adding a value also leaves its trace in the table of changes.
    QVERIFY(
        p.compta("SELECT count(*) FROM HistoricModificacions WHERE NomTaula = 'DiccionariComu'") >
        0);
}

void frmDiccionariUnTest::storedValueShown_data()
{
    QTest::addColumn<int>("tipus");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("vist");
    // The exact word "No" unticks the box. The next case shows that the comparison minds upper and
    // lower case: "no" appears ticked.
    QTest::newRow("No") << 6 << "No"
                        << "0";
    QTest::newRow("no") << 6 << "no"
                        << "1";
    QTest::newRow("Sí") << 6 << "Sí"
                        << "1";
    QTest::newRow("date") << 4 << "31/01/2020"
                          << "31/01/2020";
    // A stored text that is not a date leaves the mask empty.
    QTest::newRow("not a date") << 4 << "pronto"
                                << "__/__/____";
    QTest::newRow("element") << 5 << "   "
                             << "   ";
    // Tres is not in the list of Zona, so no element is selected and the text is empty.
    QTest::newRow("element gone") << 5 << "Tres"
                                  << "";
    QTest::newRow("number") << 1 << "1.234"
                            << "1.234";
}

// Consulted, the value shows in the control of the concept's kind, and the
// save stays disabled.
void frmDiccionariUnTest::storedValueShown()
{
    QFETCH(int, tipus);
    QFETCH(QString, valor);
    QFETCH(QString, vist);
    ProvaMestres p;
    creaConceptes(p);
    // TipusDada is stored as 0 in all the cases, whatever the concept, so the kind checked below
    // can only come from the concept's definition.
    ExecutaSQL(p.c(),
               "INSERT INTO DiccionariComu (Codi, Comptador, CodiConcepte, TipusDada, Valor)"
               " VALUES (?, 1, ?, 0, ?)",
               {Generic, tipus + 1, valor});
    Editor e(p, 3);
    QCOMPARE(e.w.tipus(), tipus);
    QCOMPARE(mostrat(e.w, tipus), vist);
    QVERIFY(!e.w.findChild<QWidget*>("cmbGravar")->isEnabled());
}

// The contract's own values count, whatever other contracts hold; a second
// save rewrites the value it added.
void frmDiccionariUnTest::numberedAfterTheContractsHighest()
{
    ProvaMestres p;
    creaConceptes(p);
    // The contract A'1 has numbers 1, 2 and 5, and B has 9. The new value must get 6: not 4, which
    // counting the rows would give, nor 10, which the highest of the whole table would give. The
    // quote in the code checks that it gets through the window's SQL.
    p.executa({"INSERT INTO CapcaComu (Codi) VALUES ('A''1'), ('B')",
               "INSERT INTO DiccionariComu (Codi, Comptador, CodiConcepte) VALUES ('A''1', 1, 1),"
               " ('A''1', 2, 1), ('A''1', 5, 1), ('B', 9, 1)"});
    Editor e(p, 1, "A'1");
    escriuA(e.w, "txtFields_0", "uno");
    prem(e.w, "cmbGravar");
    escriuA(e.w, "txtFields_0", "dos");
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    // The three rows inserted above and one added: the second save made no fifth row.
    QCOMPARE(p.compta("SELECT count(*) FROM DiccionariComu WHERE Codi = 'A''1'"), 4);
    QCOMPARE(
        ValorProva(p.c(), "SELECT Valor FROM DiccionariComu WHERE Codi = 'A''1' AND Comptador = 6")
            .toString(),
        "dos");
}

void frmDiccionariUnTest::anotherConceptDropsTheValue()
{
    ProvaMestres p;
    creaConceptes(p);
    p.executa({"INSERT INTO DiccionariComu (Codi, Comptador, CodiConcepte, Descripcio, TipusDada,"
               " Valor) VALUES (' GENERICO-ACCIONES', 1, 1, 'Texto', 0, 'hola')"});
    // Opened to modify, so the stored text appears in the text box first.
    Editor e(p, 2);
    QCOMPARE(textDe(e.w, "txtFields_0"), "hola");
    e.triaConcepte(1);
    QVERIFY(e.w.findChild<QWidget*>("txtFields_0")->isHidden());
    // The number box comes up empty, not with the 0 it offers when adding, and the old text is not
    // carried over to it.
    QCOMPARE(textDe(e.w, "txtFields_1"), "");
    escriuA(e.w, "txtFields_1", "5");
    prem(e.w, "cmbGravar");
    // The code, the description and the kind must change together with the value, as the row keeps
    // a copy of all three.
    QSqlQuery q = ConsultaProva(p.c(), "SELECT CodiConcepte, Descripcio, TipusDada, Valor"
                                       " FROM DiccionariComu");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    QCOMPARE(q.value(1).toString(), "Numero");
    QCOMPARE(q.value(2).toInt(), 1);
    QCOMPARE(q.value(3).toString(), "5");
}

void frmDiccionariUnTest::noConceptToChoose()
{
    ProvaMestres p;
    // No concepts are created in this test, so the list is empty and the kind is -1.
    Editor e(p, 1);
    QCOMPARE(e.w.tipus(), -1);
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList{"Es obligatorio indicar el elemento del diccionario"});
    QCOMPARE(p.compta("SELECT count(*) FROM DiccionariComu"), 0);
}

void frmDiccionariUnTest::keypadTypesComma()
{
    ProvaMestres p;
    creaConceptes(p);
    Editor e(p, 1);
    // Index 3 is the percentage, whose four decimals show at the end that the typed comma was read
    // as the decimal sign.
    e.triaConcepte(3);
    auto* numero = e.w.findChild<QLineEdit*>("txtFields_1");
    // Removes the starting 0, which would otherwise stay with the typed digits.
    numero->clear();
    QTest::keyClick(numero, Qt::Key_1);
    // The keypad's point must arrive as a comma, the decimal sign these boxes use.
    QTest::keyClick(numero, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(numero, Qt::Key_5);
    QCOMPARE(numero->text(), "1,5");
    surtDe(e.w, "txtFields_1");
    QCOMPARE(numero->text(), "1,5000");
}

// "Salir" with a value typed asks; Yes saves it and the window closes.
void frmDiccionariUnTest::leavingSavesWhenAsked()
{
    ProvaMestres p;
    creaConceptes(p);
    p.executa({"INSERT INTO CapcaComu (Codi) VALUES ('B')"});
    Editor e(p, 1, "B");
    escriuA(e.w, "txtFields_0", "uno");
    // The answer is queued before the button is pressed, because the question is asked and
    // answered within that click.
    p.dialegs.respostes.enqueue(Dialegs::Si);
    prem(e.w, "cmbSortir");
    QCOMPARE(p.dialegs.texts(), QStringList{"¿Desea grabar los cambios?"});
    QVERIFY(!e.w.isVisible());
    QCOMPARE(p.compta("SELECT count(*) FROM DiccionariComu WHERE Valor = 'uno'"), 1);
}
