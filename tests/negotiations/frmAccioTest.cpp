/*
 * Drives the action editor through its boxes and buttons, then checks the dialogs raised, the
 * editor's mode and the rows stored. Each test, and each data row, builds its own
 * ProvaNegociacions first and the editor on its session after, so the editor is destroyed before
 * the session. EditorAccio opens the editor on one code's rows, and omple gives it values that
 * pass the save's checks. Refusal tests then spoil a box before pressing cmbGravar, and count the
 * rows to show that none was added.
 */
#include "frmAccioTest.h"

#include "ProvaNegociacions.h"
#include "db/RowSet.h"
#include "negotiations/frmAccio.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace {

// Opens the editor on a contract's or a negotiation's actions. Both tables hold their code in
// CodiContracte, so one key column serves either.
struct EditorAccio : EditorProva<frmAccio> {
    EditorAccio(ProvaNegociacions& p, int mode, bool negociacio = false,
                const QString& codi = ContracteA)
        : EditorProva(p, negociacio ? "NegociacionsAccions" : "AccionsRealitzades",
                      "CodiContracte", codi, mode)
    {
        // The members are set before show(). A contract action leaves CodiContracte empty even
        // though codi chose the rows: its contract comes from the box, while a negotiation's code
        // has to be handed over.
        w.Negociacio = negociacio;
        w.CodiContracte = negociacio ? codi : QString();
        w.show();
    }
};

// Fills every box a save needs; the contract box as given.
void omple(QWidget& w, const QString& contracte)
{
    // The codes 1, 7 and 00001 are among the base rows, so their lookups succeed. The contact,
    // date and time boxes are left as the editor opened them.
    escriuA(w, "txtFields_0", contracte);
    escriuA(w, "txtFields_1", "1");
    escriuA(w, "txtFields_2", "7");
    escriuA(w, "txtFields_3", "00001");
    escriuA(w, "txtFields_5", "Renovacion");
    w.findChild<QPlainTextEdit*>("txtFields_6")->setPlainText("Llamar al cedente");
}

} // namespace

void frmAccioTest::initTestCase()
{
    // Qt Test calls this before the other slots, and a failure or skip here keeps them from
    // running.
    DOVREL_REQUIRE_ENGINE();
}

// The office's own actions count apart from each contract's, and a
// negotiation's apart from the contracts'; a second save changes the row the
// first one added.
void frmAccioTest::numberedWithinCodeAndTable()
{
    ProvaNegociacions p;
    // Two empty boxes in a row must give the generic contract the numbers 1 and 2, while
    // ContracteA starts again at 1.
    for (const QString& contracte : {QString(), QString(), ContracteA}) {
        EditorAccio e(p, 1);
        omple(e.w, contracte);
        prem(e.w, "cmbGravar");
        QCOMPARE(p.dialegs.texts(), QStringList());
        // The first save turns the editor from adding (1) to changing (2), which is why the second
        // press must not add a row.
        QCOMPARE(e.w.TipusTreball, 2);
        if (contracte.isEmpty()) QCOMPARE(textDe(e.w, "txtFields_0"), Generic);
        escriuA(e.w, "txtFields_5", "Segunda");
        prem(e.w, "cmbGravar");
    }
    EditorAccio n(p, 1, true, Negociacio);
    // A negotiation's action has no contract box to fill, so omple passes an empty text and the
    // code comes from the editor's member.
    QVERIFY(n.w.findChild<QLineEdit*>("txtFields_0")->isHidden());
    QVERIFY(n.w.findChild<QLabel*>("lblLabels_0")->isHidden());
    omple(n.w, QString());
    prem(n.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    // Generic begins with a blank and so sorts ahead of ContracteA. A second save that added rows
    // would show here as extra numbers.
    QCOMPARE(Accions(p, "AccionsRealitzades"),
             QStringList({Generic + "/1", Generic + "/2", ContracteA + "/1"}));
    QCOMPARE(Accions(p, "NegociacionsAccions"), QStringList{Negociacio + "/1"});
    // One changed row for each pass of the loop; the negotiation's action lies in the other table
    // and is not counted.
    QCOMPARE(p.compta("SELECT COUNT(*) FROM AccionsRealitzades WHERE Tema = 'Segunda'"), 3);
    // The account manager is told of a new negotiation action by its kind's history.
    QCOMPARE(p.compta("SELECT COUNT(*) FROM HistoricModificacions WHERE NomTaula = ? AND"
                      " ValorClau1 = ? AND NomCampModificat = 'DescripcioAccio'",
                      {"NegociacionsAccions", Negociacio}),
             1);
}

void frmAccioTest::contractBoxChecked_data()
{
    QTest::addColumn<QString>("contracte");
    QTest::addColumn<bool>("senseGeneric");
    QTest::newRow("empty box, pseudo-contract missing") << QString() << true;
    // Blanks are not taken for an empty box: they are refused even though the generic contract is
    // there to fall back on.
    QTest::newRow("box of blanks") << "   " << false;
    QTest::newRow("no such contract") << "MAD-01/0000009/24/01-FQS" << false;
}

void frmAccioTest::contractBoxChecked()
{
    QFETCH(QString, contracte);
    QFETCH(bool, senseGeneric);
    ProvaNegociacions p;
    // An empty box stands for the generic contract, so it can be refused only once that contract's
    // row is gone.
    if (senseGeneric) p.executa("DELETE FROM CapcaComu WHERE Codi = ?", {Generic});
    EditorAccio e(p, 1);
    omple(e.w, contracte);
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList{"Contrato incorrecto"});
    QCOMPARE(e.w.TipusTreball, 1);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM AccionsRealitzades"), 0);
}

// A new action is proposed at the clock's minute and not pending; saved as
// proposed it holds that moment as a date and time both engines compare.
void frmAccioTest::savedAtItsMoment()
{
    ProvaNegociacions p;
    // The seconds are there to be dropped: 09:05:41 is proposed as 09:05 and stored as 09:05:00.
    p.rellotge.fixa(QDateTime(QDate(2024, 3, 3), QTime(9, 5, 41)));
    EditorAccio e(p, 1);
    QCOMPARE(textDe(e.w, "mtxtFields_0"), "03/03/2024");
    QCOMPARE(textDe(e.w, "mtxtFields_1"), "09:05");
    QVERIFY(!e.w.findChild<QCheckBox*>("chkFields_0")->isChecked());
    omple(e.w, ContracteA);
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(p.compta("SELECT COUNT(*) FROM AccionsRealitzades WHERE DataHora = ? AND Pendent = 0",
                      {QDateTime(QDate(2024, 3, 3), QTime(9, 5))}),
             1);
    // The bounds are bare dates, so 09:05 on 3 March must lie strictly between the midnights that
    // open the 3rd and the 4th.
    QCOMPARE(p.compta("SELECT COUNT(*) FROM AccionsRealitzades WHERE DataHora > ? AND DataHora < ?",
                      {QDate(2024, 3, 3), QDate(2024, 3, 4)}),
             1);
}

void frmAccioTest::dateAndTimeChecked_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("hora");
    QTest::addColumn<QString>("missatge");
    // Dates and times are typed as digits alone: 31022024 means 31/02/2024. Each row spoils one of
    // the two boxes and keeps the other right, so exactly one message is due.
    QTest::newRow("31 February") << "31022024"
                                 << "0905"
                                 << "Fecha incorrecta";
    QTest::newRow("unfilled date") << ""
                                   << "0905"
                                   << "Fecha incorrecta";
    QTest::newRow("25:00") << "03032024"
                           << "2500"
                           << "Hora incorrecta";
    // Only the hour is typed; the missing minutes make the time incorrect rather than count as
    // zero.
    QTest::newRow("unfilled time") << "03032024"
                                   << "09"
                                   << "Hora incorrecta";
}

void frmAccioTest::dateAndTimeChecked()
{
    QFETCH(QString, data);
    QFETCH(QString, hora);
    QFETCH(QString, missatge);
    ProvaNegociacions p;
    EditorAccio e(p, 1);
    omple(e.w, ContracteA);
    escriuA(e.w, "mtxtFields_0", data);
    escriuA(e.w, "mtxtFields_1", hora);
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList{missatge});
    QCOMPARE(p.compta("SELECT COUNT(*) FROM AccionsRealitzades"), 0);
}

// Each check tells its own fault, in order, and nothing is saved.
void frmAccioTest::everyFaultTold()
{
    ProvaNegociacions p;
    EditorAccio e(p, 1);
    // Four boxes are spoiled by hand. Action, manager, company and description stay as a new
    // action opens, and are refused too, which makes eight messages.
    escriuA(e.w, "txtFields_0", "NO-EXISTE");
    escriuA(e.w, "mtxtFields_0", "");
    escriuA(e.w, "mtxtFields_1", "");
    escriuA(e.w, "txtFields_5", "   ");
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(),
             QStringList({"Contrato incorrecto", "Fecha incorrecta", "Hora incorrecta",
                          "Acción incorrecta", "Gestor incorrecto", "Companyia incorrecta",
                          "Asunto incorrecto", "Descripción incorrecta"}));
    for (const auto& m : p.dialegs.missatges)
        QCOMPARE(m.icona, Dialegs::Icona::Error);
    // The mode must stay 1 after a refusal, or the next save would try to change a row that was
    // never added.
    QCOMPARE(e.w.TipusTreball, 1);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM AccionsRealitzades"), 0);
}

void frmAccioTest::refusalGivesTheBoxTheFocus_data()
{
    // What is typed over a right action (box, text, …), and the box that takes the focus.
    QTest::addColumn<QStringList>("escrits");
    // The box is named by its widget name, which is also what the focus check compares.
    QTest::addColumn<QString>("caixa");
    QTest::newRow("contract") << QStringList{"txtFields_0", "NO-EXISTE"} << "txtFields_0";
    QTest::newRow("date") << QStringList{"mtxtFields_0", "31022024"} << "mtxtFields_0";
    QTest::newRow("time") << QStringList{"mtxtFields_1", "2500"} << "mtxtFields_1";
    QTest::newRow("action") << QStringList{"txtFields_1", "99"} << "txtFields_1";
    // Two faults at once: the manager is checked before the subject, so the focus must go to the
    // manager's box and not to the last one refused.
    QTest::newRow("manager") << QStringList{"txtFields_2", "99", "txtFields_5", "   "}
                             << "txtFields_2";
    QTest::newRow("company") << QStringList{"txtFields_3", "99999"} << "txtFields_3";
    QTest::newRow("subject") << QStringList{"txtFields_5", "   "} << "txtFields_5";
    QTest::newRow("description") << QStringList{"txtFields_6", ""} << "txtFields_6";
}

// A refused save gives the focus to the box of the first refusal, wherever it stood.
void frmAccioTest::refusalGivesTheBoxTheFocus()
{
    QFETCH(QStringList, escrits);
    QFETCH(QString, caixa);
    ProvaNegociacions p;
    EditorAccio e(p, 1);
    // A widget holds the keyboard focus only while its window is active, so the test stops here if
    // activation fails.
    QVERIFY(mostraActiva(e.w));
    omple(e.w, ContracteA);
    QCOMPARE(enfocatEnDesar(e.w, escrits, "chkFields_0"), caixa);
    QVERIFY(!p.dialegs.texts().isEmpty());
    QCOMPARE(p.compta("SELECT COUNT(*) FROM AccionsRealitzades"), 0);
}

void frmAccioTest::codesLookedUpOnLeaving_data()
{
    // In order: the box, its label, a code looked up beforehand (empty for none), the text then
    // typed, and what the box and the label must hold after leaving.
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("etiqueta");
    QTest::addColumn<QString>("abans");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("queda");
    QTest::addColumn<QString>("nom");
    QTest::newRow("manager") << "txtFields_2"
                             << "lblFields_1" << QString() << "8"
                             << "8"
                             << "Pere";
    QTest::newRow("manager abc") << "txtFields_2"
                                 << "lblFields_1"
                                 << "7"
                                 << "abc" << QString() << QString();
    // The quote must be handled as part of the code: "7'" names no manager, though 7 does, and
    // must not break the lookup.
    QTest::newRow("manager with a quote") << "txtFields_2"
                                          << "lblFields_1"
                                          << "7"
                                          << "7'" << QString() << QString();
    QTest::newRow("unknown action") << "txtFields_1"
                                    << "lblFields_0"
                                    << "1"
                                    << "99" << QString() << QString();
    // The blank before the code is dropped, so " 2" finds action 2 and the box is rewritten as
    // "2".
    QTest::newRow("action") << "txtFields_1"
                            << "lblFields_0" << QString() << " 2"
                            << "2"
                            << "Visita";
    // An emptied company box does not stay empty as a wrong code's does: it becomes 00000 with
    // that code's name.
    QTest::newRow("company blanked") << "txtFields_3"
                                     << "lblFields_2"
                                     << "00002"
                                     << ""
                                     << "00000"
                                     << "Otras compañías";
    QTest::newRow("unknown company") << "txtFields_3"
                                     << "lblFields_2"
                                     << "00001"
                                     << "0'1" << QString() << QString();
}

// What a changed code names shows beside it; a code that names nothing
// empties its box and its label.
void frmAccioTest::codesLookedUpOnLeaving()
{
    QFETCH(QString, caixa);
    QFETCH(QString, etiqueta);
    QFETCH(QString, abans);
    QFETCH(QString, text);
    QFETCH(QString, queda);
    QFETCH(QString, nom);
    ProvaNegociacions p;
    EditorAccio e(p, 1);
    // A right code is looked up first so that the label holds a name; otherwise finding it empty
    // at the end would prove nothing.
    if (!abans.isEmpty()) {
        escriuA(e.w, caixa, abans);
        surtDe(e.w, caixa);
        QVERIFY(!textDe(e.w, etiqueta).isEmpty());
    }
    escriuA(e.w, caixa, text);
    surtDe(e.w, caixa);
    QCOMPARE(textDe(e.w, caixa), queda);
    QCOMPARE(textDe(e.w, etiqueta), nom);
    // A code that names nothing is cleared silently on leaving; the messages come only with a
    // save.
    QCOMPARE(p.dialegs.texts(), QStringList());
}

// The labels show the names as they were when the codes were typed; the save
// stores what the tables hold when it checks them.
void frmAccioTest::namesSavedAsTheTablesHoldThem()
{
    ProvaNegociacions p;
    EditorAccio e(p, 1);
    omple(e.w, ContracteA);
    // Typing alone does not look a code up; leaving the box does, and fills its label.
    for (const char* caixa : {"txtFields_1", "txtFields_2", "txtFields_3"})
        surtDe(e.w, caixa);
    QCOMPARE(textDe(e.w, "lblFields_1"), "Marta");
    // The tables change while the editor is open and its labels still show the old names, so the
    // stored names tell which source the save used.
    p.executa("UPDATE AccionsDefinicio SET Descripcio = 'Llamada larga' WHERE Codi = 1");
    p.executa("UPDATE Gestors SET Nom = 'Marta Puig' WHERE Codi = 7");
    p.executa("UPDATE Companyies SET NomBreu = 'Reas Uno SA' WHERE CodiCompanyia = '00001'");
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(p.compta("SELECT COUNT(*) FROM AccionsRealitzades WHERE DescripcioAccio = ? AND"
                      " NomGestor = ? AND NomCia = ?",
                      {"Llamada larga", "Marta Puig", "Reas Uno SA"}),
             1);
}

// The contact list holds the contacts of the company in the company box;
// the contact chosen fills the contact box.
void frmAccioTest::contactsOfTheCompany()
{
    ProvaNegociacions p;
    EditorAccio e(p, 1);
    escriuA(e.w, "txtFields_3", "00001");
    // Stays -1 if the list never opens, which keeps that case apart from an empty list.
    int files = -1;
    // Set before the button is pressed, because the press does not return until the modal list
    // closes. The handler runs while the list is open.
    alObrirModal([&files](QWidget* llista) {
        auto* grid = llista->findChild<QTableView*>("grdLlista");
        files = grid->model()->rowCount();
        // Row 1 is the second contact, "Joan"; the count of 2 shows that company 00002's "Zoe" is
        // left out.
        dobleClicFila(*llista, "grdLlista", 1);
    });
    prem(e.w, "cmbNavega_4");
    QCOMPARE(files, 2);
    QCOMPARE(textDe(e.w, "txtFields_4"), "Joan");
}

// A stored action shows as saved, its moment in its two boxes.
void frmAccioTest::storedActionShown()
{
    ProvaNegociacions p;
    InsereixAccio(p, {ContracteA, 1, QDateTime(QDate(2024, 5, 2), QTime(16, 30)), true});
    EditorAccio e(p, 2);
    QCOMPARE(textDe(e.w, "txtFields_0"), ContracteA);
    QCOMPARE(textDe(e.w, "txtFields_1"), "1");
    QCOMPARE(textDe(e.w, "lblFields_0"), "Llamada");
    QCOMPARE(textDe(e.w, "mtxtFields_0"), "02/05/2024");
    QCOMPARE(textDe(e.w, "mtxtFields_1"), "16:30");
    QCOMPARE(textDe(e.w, "lblFields_1"), "Marta");
    QCOMPARE(textDe(e.w, "lblFields_2"), "Reas Uno");
    QVERIFY(e.w.findChild<QCheckBox*>("chkFields_0")->isChecked());
    // Changes the text and the pending mark but not the date or time, so the save must put the
    // same moment together again from the two boxes.
    e.w.findChild<QPlainTextEdit*>("txtFields_6")->setPlainText("Hecho");
    e.w.findChild<QCheckBox*>("chkFields_0")->setChecked(false);
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    // Still number 1 alone: in mode 2 the save changes the stored row instead of adding the next
    // number.
    QCOMPARE(Accions(p, "AccionsRealitzades"), QStringList{ContracteA + "/1"});
    QCOMPARE(p.compta("SELECT COUNT(*) FROM AccionsRealitzades WHERE Pendent = 0 AND"
                      " Descripcio = 'Hecho' AND DataHora = ?",
                      {QDateTime(QDate(2024, 5, 2), QTime(16, 30))}),
             1);
}

void frmAccioTest::readOnlyCannotSave_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("accessos");
    // Each row has one cause: mode 3 with full access, then mode 2 with an access string that
    // differs only in its seventh letter.
    QTest::newRow("consult") << 3 << QString(13, 'E');
    QTest::newRow("read-only business") << 2 << "EEEEEELEEEEEE";
}

void frmAccioTest::readOnlyCannotSave()
{
    QFETCH(int, mode);
    QFETCH(QString, accessos);
    ProvaNegociacions p(accessos);
    InsereixAccio(p, {ContracteA, 1, QDateTime(QDate(2024, 5, 2), QTime(16, 30))});
    EditorAccio e(p, mode);
    QCOMPARE(textDe(e.w, "txtFields_5"), "Seguimiento");
    QVERIFY(!activat(e.w, "cmbGravar"));
    // Calls the save directly, past the disabled button, to show that the save itself refuses as
    // well.
    e.w.onGravar();
    // The stored action was inserted by plain SQL, so a row in the history could only come from
    // the editor's save.
    QCOMPARE(p.compta("SELECT COUNT(*) FROM HistoricModificacions"), 0);
}
