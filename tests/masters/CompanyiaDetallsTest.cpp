/*
 * Drives the editors of a company's contacts and bank accounts through their own boxes and
 * buttons, then checks the stored rows, the row sets in memory and the recorded dialogs. Each test
 * has its own database and writes its rows before Finestra reads them, because later rows are not
 * in the row sets yet. An editor is built on the row sets held by Finestra, so a save shows up
 * there as well as in the tables. Refused or failed saves must leave the tables as they were and
 * the editor still adding.
 */
#include "CompanyiaDetallsTest.h"

#include "BaseDadesProva.h"
#include "CompanyiesProva.h"
#include "FallesProva.h"
#include "ProvaFinestres.h"
#include "db/RowSet.h"
#include "foundation/Pantalla.h"
#include "masters/CompanyiaFitxa.h"
#include "masters/frmCompanyiesBancs.h"
#include "masters/frmContactesCompanyies.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// The box must exist in the window, since the pointer found is used without a check.
QString text(QWidget& w, int index)
{
    return w.findChild<QLineEdit*>(QString("txtFields_%1").arg(index))->text();
}

// Reads by row position and keeps the row set's order, so comparing the list checks the sorting as
// well as the contents.
QList<int> numeros(const RowSet& files, const QString& camp)
{
    QList<int> out;
    for (int i = 0; i < files.recordCount(); ++i)
        out << files.valorA(i, files.indexCamp(camp)).toInt();
    return out;
}

// The companies window's rows, on the first company.
struct Finestra {
    explicit Finestra(ServeisCies& s)
        : fitxa(s.sessio.connexio())
    {
        QVERIFY(fitxa.llegeix({}));
    }
    FitxaCompanyies fitxa;
};

// The first company's accounts editor, shown in `mode`.
struct EditorComptes {
    // Members are built in the order they are declared: the services, the rows read through their
    // connection, then the editor on both. Reordering the fields would hand the editor objects
    // that do not exist yet. On destruction the editor goes first, while what it was built on is
    // still there.
    explicit EditorComptes(BaseDadesProva& db, int mode = ModeAfegir)
        : s(db)
        , f(s)
        , editor(s.sessio, f.fitxa.cies(), f.fitxa.comptes())
    {
        // The mode is set before the window is shown, so the tests find the boxes already filled
        // for it.
        editor.TipusTreball = mode;
        editor.show();
    }
    ServeisCies s;
    Finestra f;
    frmCompanyiesBancs editor;
};

// Counts the main accounts that have the bound number: 1 means that account is the main one, 0
// that it is not or does not exist.
const char* const CondicioCompte =
    "SELECT COUNT(*) FROM CompanyiesBancs WHERE BancDefecte <> 0 AND NumBanc = ?";

// Makes updates of the accounts fail while inserts still work. Accounts can therefore still be
// prepared, and adding one can only be stopped by an update made during the save. Both engines
// raise the same word, which the test looks for in the dialog.
void creaDisparadorQueFalla(Connexio& c)
{
    if (c.motor() == Motor::SQLite) {
        // ABORT undoes only the statement that failed and leaves an open transaction as it was, so
        // earlier statements of the save go away only if the save itself rolls back.
        ExecutaSQL(c, "CREATE TRIGGER Falla BEFORE UPDATE ON CompanyiesBancs"
                      " BEGIN SELECT RAISE(ABORT, 'bloqueada'); END");
        return;
    }
    // PostgreSQL triggers call a function, which has to exist before the trigger that names it.
    ExecutaSQL(c, "CREATE FUNCTION falla() RETURNS trigger AS $$"
                  " BEGIN RAISE EXCEPTION 'bloqueada'; END $$ LANGUAGE plpgsql");
    ExecutaSQL(c, "CREATE TRIGGER Falla BEFORE UPDATE ON CompanyiesBancs"
                  " FOR EACH ROW EXECUTE FUNCTION falla()");
}

} // namespace

void CompanyiaDetallsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// The number of a new contact has to come from the database and not from the rows on screen.
// Contacts 1, 3 and 2 are stored out of order and read as 1, 2, 3; with 4 added afterwards, the
// next one must be 5.
void CompanyiaDetallsTest::contactNumberedAboveTheStoredOnes()
{
    BaseDadesProva db;
    creaCompanyia(db.connexio(), "00001");
    for (int n : {1, 3, 2})
        creaContacte(db.connexio(), "00001", n, QString("Contacto %1").arg(n));
    ServeisCies s(db);
    Finestra f(s);
    QCOMPARE(numeros(f.fitxa.contactes(), "NumContacte"), QList({1, 2, 3}));
    // Stored after the row set was read, which still ends at 3: numbering from memory would give 4
    // and clash with this row.
    creaContacte(db.connexio(), "00001", 4, "De otro usuario");

    frmContactesCompanyies editor(s.sessio, f.fitxa.cies(), f.fitxa.contactes());
    editor.TipusTreball = ModeAfegir;
    editor.show();
    escriuCamp(editor, 0, "Nuevo");
    prem(editor, "cmbGravar");
    QCOMPARE(editor.findChild<QLabel*>("lblNumContacte")->text(), "5");
    QCOMPARE(editor.TipusTreball, int(ModeModificar));
    // The rows were read again after the save, so the other user's contact 4 appears too, and the
    // current row is the new one.
    QCOMPARE(numeros(f.fitxa.contactes(), "NumContacte"), QList({1, 2, 3, 4, 5}));
    QCOMPARE(f.fitxa.contactes().valor("NumContacte").toInt(), 5);

    // The editor now modifies contact 5, so a second save rewrites it and the count stays at 5
    // instead of reaching 6.
    escriuCamp(editor, 0, "Nuevo nombre");
    prem(editor, "cmbGravar");
    QCOMPARE(compta(db.connexio(), "SELECT COUNT(*) FROM ContactesCompanyies"), 5);
    QCOMPARE(ValorProva(db.connexio(),
                        "SELECT NomContacte FROM ContactesCompanyies WHERE NumContacte = 5")
                 .toString(),
             "Nuevo nombre");
    QCOMPARE(s.dialegs.texts(), QStringList());
}

// With no contacts stored, the number starts at 1 and the company's email and address are offered,
// but the name is left blank. Saving like that gives one message and stores nothing.
void CompanyiaDetallsTest::firstContactTakesTheCompanyAddress()
{
    BaseDadesProva db;
    creaCompanyia(db.connexio(), "00001");
    ServeisCies s(db);
    Finestra f(s);
    frmContactesCompanyies editor(s.sessio, f.fitxa.cies(), f.fitxa.contactes());
    editor.TipusTreball = ModeAfegir;
    editor.show();
    QCOMPARE(editor.findChild<QLabel*>("lblNumContacte")->text(), "1");
    QCOMPARE(text(editor, 0), QString());
    QCOMPARE(text(editor, 3), "00001@example.com");
    QCOMPARE(text(editor, 7), "Calle Mayor 1");
    prem(editor, "cmbGravar");
    QCOMPARE(s.dialegs.texts(), QStringList{"Es obligatorio introducir un nombre de contacto"});
    QCOMPARE(compta(db.connexio(), "SELECT COUNT(*) FROM ContactesCompanyies"), 0);
}

// Each row gives the bank name and currency typed, and the messages expected in the order they are
// told.
void CompanyiaDetallsTest::accountMessages_data()
{
    QTest::addColumn<QString>("banc");
    QTest::addColumn<QString>("moneda");
    QTest::addColumn<QStringList>("missatges");
    const QString nom = "Es obligatorio introducir un nombre de banco";
    const QString moneda = "Código de moneda incorrecto";
    // A name made of one blank counts as missing. Both faults are told by a single save, the name
    // before the currency.
    QTest::newRow("both, name first") << " "
                                      << "XX" << QStringList{nom, moneda};
    QTest::newRow("empty currency") << "Banco"
                                    << "" << QStringList{moneda};
    // The quote has to be treated as part of an unknown code: an SQL error from the engine would
    // show up as a different message.
    QTest::newRow("currency with a quote") << "Banco"
                                           << "E'" << QStringList{moneda};
    QTest::newRow("name only") << ""
                               << "EU" << QStringList{nom};
}

void CompanyiaDetallsTest::accountMessages()
{
    QFETCH(QString, banc);
    QFETCH(QString, moneda);
    QFETCH(QStringList, missatges);
    BaseDadesProva db;
    creaCompanyia(db.connexio(), "00001");
    EditorComptes e(db);
    // A new account starts with the currency EU, so the empty currency case only arises because
    // the test clears the box.
    QCOMPARE(text(e.editor, 17), "EU");
    escriuCamp(e.editor, 0, banc);
    escriuCamp(e.editor, 17, moneda);
    prem(e.editor, "cmbGravar");
    QCOMPARE(e.s.dialegs.texts(), missatges);
    QCOMPARE(compta(db.connexio(), "SELECT COUNT(*) FROM CompanyiesBancs"), 0);
    // After a refusal the editor is still adding, so the next save would insert and not update.
    QCOMPARE(e.editor.TipusTreball, int(ModeAfegir));
}

// Saving a new main account takes the mark from the former one. Accounts 1 (main) and 2 are
// stored, the new one becomes 3, and only 3 may stay marked.
void CompanyiaDetallsTest::mainAccountClearsTheOthers()
{
    BaseDadesProva db;
    creaCompanyia(db.connexio(), "00001");
    creaCompte(db.connexio(), "00001", 1, true);
    creaCompte(db.connexio(), "00001", 2);
    EditorComptes e(db);
    // The box starts unticked, so the single press below ticks it.
    QVERIFY(!e.editor.findChild<QAbstractButton*>("chkBancDefecte")->isChecked());
    escriuCamp(e.editor, 0, "Banco principal");
    prem(e.editor, "chkBancDefecte");
    prem(e.editor, "cmbGravar");
    QCOMPARE(e.s.dialegs.texts(), QStringList());
    // This count shows that one main account is left and the next that it is number 3; neither is
    // enough alone.
    QCOMPARE(compta(db.connexio(), "SELECT COUNT(*) FROM CompanyiesBancs WHERE BancDefecte <> 0"),
             1);
    QCOMPARE(compta(db.connexio(), CondicioCompte, {3}), 1);
    // The grid's rows were read again: the former main account is not shown as one.
    RowSet& comptes = e.f.fitxa.comptes();
    // The save leaves the current row on the new account, while row 0 holds the former main one.
    QCOMPARE(comptes.valor("NumBanc").toInt(), 3);
    QCOMPARE(comptes.valorA(0, comptes.indexCamp("BancDefecte")).toInt(), 0);
}

// Marking the new account as main needs an update of account 1, which the trigger refuses. The
// whole save must then be undone: one account, still the main one, and no trace of the new one.
void CompanyiaDetallsTest::failedClearingUndoesTheSave()
{
    BaseDadesProva db;
    creaCompanyia(db.connexio(), "00001");
    creaCompte(db.connexio(), "00001", 1, true);
    creaDisparadorQueFalla(db.connexio());
    EditorComptes e(db);
    escriuCamp(e.editor, 0, "Banco nuevo");
    prem(e.editor, "chkBancDefecte");
    prem(e.editor, "cmbGravar");
    QCOMPARE(e.s.dialegs.missatges.size(), 1);
    QVERIFY(e.s.dialegs.texts().first().contains("bloqueada"));
    QCOMPARE(compta(db.connexio(), "SELECT COUNT(*) FROM CompanyiesBancs"), 1);
    QCOMPARE(compta(db.connexio(), CondicioCompte, {1}), 1);
    // The history entry belongs to the same unit of work; one left behind would tell of a change
    // that never took place.
    QCOMPARE(compta(db.connexio(), "SELECT COUNT(*) FROM HistoricModificacions"), 0);
    QCOMPARE(e.f.fitxa.comptes().recordCount(), 1);
    // The typed text and the adding mode survive the failure, so the user can try again without
    // retyping.
    QCOMPARE(e.editor.TipusTreball, int(ModeAfegir));
    QCOMPARE(text(e.editor, 0), "Banco nuevo");
}

// Consulting shows the stored account, its main mark included, but the save button is disabled.
void CompanyiaDetallsTest::consultModeCannotSave()
{
    BaseDadesProva db;
    creaCompanyia(db.connexio(), "00001");
    creaCompte(db.connexio(), "00001", 1, true);
    EditorComptes e(db, ModeConsulta);
    QCOMPARE(text(e.editor, 0), "Banco 1");
    QVERIFY(e.editor.findChild<QAbstractButton*>("chkBancDefecte")->isChecked());
    QVERIFY(!e.editor.findChild<QWidget*>("cmbGravar")->isEnabled());
}

void CompanyiaDetallsTest::keypadPointStaysInTextBoxes_data()
{
    // Number of the text box, the column it is saved to, and the text expected both in the box and
    // in the table.
    QTest::addColumn<int>("caixa");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("desat");
    QTest::newRow("email") << 15 << "email"
                           << "ana.perez@banco.es";
    QTest::newRow("web") << 16 << "web"
                         << "www.banco.es";
    QTest::newRow("IBAN") << 5 << "IBAN"
                          << "ES91.2100.0418";
    QTest::newRow("SWIFT") << 6 << "SwiftCode"
                           << "CAIX.ES.BB";
}

// Each point is typed with the keypad's decimal key, which only number boxes
// turn into a comma.
void CompanyiaDetallsTest::keypadPointStaysInTextBoxes()
{
    QFETCH(int, caixa);
    QFETCH(QString, columna);
    QFETCH(QString, desat);
    BaseDadesProva db;
    creaCompanyia(db.connexio(), "00001");
    EditorComptes e(db);
    escriuCamp(e.editor, 0, "Banco");
    const QString nom = QString("txtFields_%1").arg(caixa);
    // Commas stand here for the keypad's key: "CAIX.ES.BB" is passed as "CAIX,ES,BB" and the box
    // must show the points again. The replacement works on a copy, because desat is still needed
    // for the comparisons.
    escriuAmbTeclat(e.editor, nom, QString(desat).replace('.', ','));
    QCOMPARE(textDe(e.editor, nom), desat);
    prem(e.editor, "cmbGravar");
    QCOMPARE(e.s.dialegs.texts(), QStringList());
    // A column name cannot be a bound value, so it is joined to the text; it comes from the test's
    // own rows.
    QCOMPARE(ValorProva(db.connexio(), "SELECT " + columna + " FROM CompanyiesBancs").toString(),
             desat);
}

// A currency table that cannot be read is told as the engine tells it, not
// taken for a currency code that does not exist.
void CompanyiaDetallsTest::unreadableCurrenciesAreNotAWrongCode()
{
    BaseDadesProva db;
    creaCompanyia(db.connexio(), "00001");
    EditorComptes e(db);
    escriuCamp(e.editor, 0, "Banco");
    // Cut only once the editor is open, so that it is the save that meets the unreadable table.
    TallaLectura(db.connexio(), "Monedes");
    prem(e.editor, "cmbGravar");
    comprovaFallidaTaula(e.s.dialegs, "Monedes");
    QCOMPARE(compta(db.connexio(), "SELECT COUNT(*) FROM CompanyiesBancs"), 0);
    QCOMPARE(e.editor.TipusTreball, int(ModeAfegir));
}
