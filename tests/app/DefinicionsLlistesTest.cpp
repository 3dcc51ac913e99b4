/*
 * Tests that a list's SQL can only read the office's tables, and that the windows which edit lists
 * save, refuse and report correctly. Statements meet two barriers: MotiuNoLectura judges the text
 * alone, and LecturaSegura makes the engine itself refuse what goes beyond reading; ExecutaLectura
 * is the call that runs a list's statement. Tests that need a database build their own
 * ProvaLlistes, spoil a table or forbid a write where a failure is wanted, and then drive the
 * forms by object name. Results are checked both in the scripted dialogs and in the tables.
 */
#include "DefinicionsLlistesTest.h"

#include "FallesProva.h"
#include "ProvaLlistes.h"
#include "ResultProva.h"
#include "app/DefinicionsLlistes.h"
#include "app/SqlLectura.h"
#include "app/frmLlistes.h"
#include "app/frmModifDefLlistes.h"
#include "app/frmModifLlistes.h"
#include "db/CreaBaseDades.h"
#include "db/RowSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// The button is found by its object name, and the click's handlers have run when this returns, so
// a test can check the outcome on its next line. Any answer a dialog needs must be queued
// beforehand.
void click(QWidget* form, const char* name)
{
    QTest::mouseClick(form->findChild<QPushButton*>(name), Qt::LeftButton);
}

// Chooses by the text shown. A text the combo does not offer gives index -1, which clears the
// choice instead of failing, so such a mistake shows only in later checks.
void tria(QWidget* form, const char* combo, const QString& text)
{
    auto* box = form->findChild<QComboBox*>(combo);
    box->setCurrentIndex(box->findText(text));
}

// The last message shown is an error that says `text`.
void comprovaDarrerError(const ScriptedDialegs& d, const QString& text)
{
    // Guards the calls to last() below, which an empty list does not allow. A failed check leaves
    // this helper only; the calling test goes on to its next line.
    QVERIFY(!d.missatges.isEmpty());
    QVERIFY2(d.missatges.last().text.contains(text), qPrintable(d.missatges.last().text));
    QCOMPARE(d.missatges.last().icona, Dialegs::Icona::Error);
}

} // namespace

void DefinicionsLlistesTest::initTestCase()
{
    // If the test is failed or skipped here, Qt Test does not run the other slots.
    DOVREL_REQUIRE_ENGINE();
}

void DefinicionsLlistesTest::onlyOneReadOnlySelect_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("admesa");
    QTest::newRow("select") << "Select * From Companyies" << true;
    // A semicolon with nothing but a comment after it ends the one statement and does not begin a
    // second.
    QTest::newRow("closing semicolon, comment") << "select Nom from Companyies; -- the end" << true;
    QTest::newRow("words and semicolons quoted")
        << "SELECT 'Delete; Drop' AS \"Into\" FROM Monedes WHERE NomMoneda <> 'a''b;c'" << true;
    // Replace is also a statement in SQLite, so the word alone cannot decide; followed by its
    // arguments inside a Select it is a plain function.
    QTest::newRow("replace is a function")
        << "Select Replace(Nom, 'a', 'b') From Companyies" << true;
    QTest::newRow("delete") << "Delete From Monedes" << false;
    QTest::newRow("second statement") << "Select 1; Delete From Monedes" << false;
    // In PostgreSQL this Select creates a table, so beginning with Select is not enough.
    QTest::newRow("select into") << "Select * Into Copia From Monedes" << false;
    // PostgreSQL carries out the Delete inside the With even though the statement ends in a
    // Select.
    QTest::newRow("writing cte") << "With x As (Delete From Monedes Returning *) Select * From x"
                                 << false;
    QTest::newRow("lower case drop")
        << "select * from Monedes where 0 = (select 0); drop table Monedes" << false;
    QTest::newRow("row locks") << "Select * From Monedes For Update" << false;
    QTest::newRow("pragma") << "Pragma writable_schema = 1" << false;
    // To PostgreSQL $$'$$ is a whole string holding one quote, so the Delete would run. Read
    // without dollar quoting, the quote would seem to open a string that reaches the last quote
    // and hides the Delete.
    QTest::newRow("dollar quoting") << "Select $$'$$; Delete From Monedes; --'" << false;
    // After E, PostgreSQL takes the backslash as escaping the second quote, so the string ends at
    // the third. A reader that knows only doubled quotes would take the rest, Delete included, as
    // part of the string.
    QTest::newRow("escape string") << "Select E'\\''; Delete From Monedes; --'" << false;
    // SQLite reads square brackets as quotes around a name, PostgreSQL as an array index. What
    // stands between them must therefore be judged as code.
    QTest::newRow("bracket hides nothing") << "Select a[1; Delete From Monedes; --]" << false;
    QTest::newRow("open quote") << "Select 'abc From Monedes" << false;
    QTest::newRow("open comment") << "Select 1 /* From Monedes" << false;
    QTest::newRow("empty") << "  " << false;
    QTest::newRow("comment") << "Select /* codes */ CodiMoneda From Monedes" << true;
    // Read as PostgreSQL nests them, the COMMIT and DELETE are statements.
    QTest::newRow("nested comment")
        << "Select * From Monedes /* /* */ ' */; Commit; Delete From Monedes; --'" << false;
    QTest::newRow("ending other sessions")
        << "Select pg_terminate_backend(pid) From pg_stat_activity" << false;
    // Unquoted names are the same function in upper or lower case, so the check cannot depend on
    // case. The next rows do the same with a quoted name and one qualified by its schema.
    QTest::newRow("server files") << "Select * From Monedes, PG_READ_FILE('/etc/passwd')" << false;
    QTest::newRow("quoted function name") << "Select \"pg_ls_dir\"('.')" << false;
    QTest::newRow("qualified large object") << "Select pg_catalog.lo_export(1, '/tmp/x')" << false;
    QTest::newRow("large object") << "Select LO_EXPORT(1, '/tmp/x')" << false;
    // This function runs its text argument as a query, and the word inside is put together only at
    // run time, so no search of the text would find it.
    QTest::newRow("text run as a statement")
        << "Select query_to_xml('sel' || 'ect 1', true, true, '')" << false;
    QTest::newRow("setting changed") << "Select set_config('role', 'x', true)" << false;
    // With U& characters can be written as escapes, so a name need not be visible in the text. The
    // form is refused whole, with a capital or small u, for names and strings alike; a lone
    // ampersand stays a plain operator.
    QTest::newRow("unicode escapes") << "Select U&\"\\0070g_sleep\"(1)" << false;
    QTest::newRow("unicode escapes lower case") << "Select u&'\\0027' From Monedes" << false;
    QTest::newRow("ampersand") << "Select 1 & 3 From Monedes" << true;
    // Only plain functions are called: the server's version, address and
    // settings, an engine's pointers, are not.
    QTest::newRow("sums and casts")
        << "Select Count(*), Sum(ImportApunt), Cast(NomBanc As Varchar(10)) "
           "From MovimentsFinancers Where CodiBanc In (1, 2) Group By NomBanc"
        << true;
    // A name followed by a parenthesis is usually a call, but after As it is an alias with its
    // column names.
    QTest::newRow("columns of an alias") << "Select a From (Select 1) As t(a)" << true;
    QTest::newRow("server version") << "Select version()" << false;
    QTest::newRow("server address") << "Select inet_server_addr() From Monedes" << false;
    QTest::newRow("server setting") << "Select current_setting('data_directory')" << false;
    QTest::newRow("engine pointer") << "Select fts3_tokenizer('simple')" << false;
    // The comment between name and parenthesis must not keep this from being seen as a call.
    QTest::newRow("call past a comment") << "Select version /* x */ ()" << false;
    QTest::newRow("quoted call") << "Select \"version\"()" << false;
}

void DefinicionsLlistesTest::onlyOneReadOnlySelect()
{
    QFETCH(QString, sql);
    QFETCH(bool, admesa);
    // MotiuNoLectura gives the reason for refusing, so an empty text means admitted.
    QCOMPARE(MotiuNoLectura(sql).isEmpty(), admesa);
}

void DefinicionsLlistesTest::readOnlyScopeRefusesChanges()
{
    ProvaLlistes p;
    {
        // The inner block matters: the connection refuses writes only while the guard lives. The
        // insert after the block shows that its end gives writing back, and the count of 2 that
        // the Delete left the first row in place.
        LecturaSegura guard(p.c());
        QVERIFY(guard.ok());
        QVERIFY(!p.c().escriu("DELETE FROM Monedes"));
    }
    ExecutaSQL(p.c(), "INSERT INTO Monedes (CodiMoneda) VALUES ('US')");
    QCOMPARE(ValorProva(p.c(), "SELECT COUNT(*) FROM Monedes").toInt(), 2);
    QVERIFY(ExecutaLectura(p.c(), "Select * From Monedes"));
    QVERIFY(!ExecutaLectura(p.c(), "Select * From NoExisteix"));
}

// Whatever the text check lets by, the engine itself lets a list read the
// office's tables and call plain functions only: SQLite by its authorizer,
// PostgreSQL by the role the list runs under (the tests' account is a
// superuser, to which all of these answer).
void DefinicionsLlistesTest::engineReadsOnlyOfficeTables()
{
    ProvaLlistes p;
    const bool sqlite = p.c().motor() == Motor::SQLite;
    // Each engine gets its own catalog tables and functions, given straight to the cursor so that
    // the text check plays no part and the engine alone must refuse.
    const QStringList refusades =
        sqlite ? QStringList{"SELECT * FROM sqlite_master", "SELECT fts3_tokenizer('simple')",
                             "SELECT * FROM pragma_table_info('Monedes')"}
               : QStringList{"SELECT current_setting('data_directory')", "SELECT * FROM pg_authid",
                             "SELECT pg_read_file('PG_VERSION')"};
    for (const QString& sql : refusades) {
        // A new guard for each statement, so that one refusal cannot decide the outcome of the
        // next.
        LecturaSegura guard(p.c());
        QVERIFY(guard.ok());
        QVERIFY2(!p.c().cursorUna(sql), qPrintable(sql));
    }
    {
        LecturaSegura guard(p.c());
        Result<Cursor> files = p.c().cursorUna("SELECT COUNT(*), Max(CodiMoneda) FROM Monedes");
        DOVREL_VERIFY_OK(files);
        const Result<bool> hiHa = files.value().seguent();
        QVERIFY(hiHa && *hiHa);
        QCOMPARE(files.value().fila().value(0).toInt(), 1);
        // Asked while the guard is still alive, because the lists' role applies only within it.
        if (!sqlite) QCOMPARE(ValorProva(p.c(), "SELECT current_user").toString(), RolLlistes());
    }
    // The rest checks the wording of SQLite's refusal, which names the table, and that the same
    // connection still reads an office table afterwards.
    if (!sqlite) return;
    const Result<QSqlRecord> refusada = ExecutaLectura(p.c(), "Select * From sqlite_master");
    QVERIFY(!refusada);
    QCOMPARE(refusada.failure().text(), "Tabla no admitida: sqlite_master");
    QVERIFY(ExecutaLectura(p.c(), "Select * From Monedes"));
}

void DefinicionsLlistesTest::noCatalogNorOtherSchema_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("admesa");
    // The join condition is never true, yet a left join keeps the currency rows, so the row tests
    // reading two office tables without needing matching data.
    QTest::newRow("office's tables joined")
        << "SELECT M.CodiMoneda, C.NomBreu FROM Monedes M LEFT JOIN Companyies C ON 1 = 0" << true;
    QTest::newRow("information schema") << "SELECT * FROM information_schema.tables" << false;
    QTest::newRow("information schema, quoted")
        << "SELECT table_name FROM \"information_schema\".\"columns\"" << false;
    QTest::newRow("information schema in a condition")
        << "SELECT CodiMoneda FROM Monedes WHERE EXISTS "
           "(SELECT 1 FROM information_schema.role_table_grants)"
        << false;
    QTest::newRow("another schema") << "SELECT * FROM altre.Monedes" << false;
    // No table is named here: in PostgreSQL the cast to regrole looks a role up in the catalog by
    // its number.
    QTest::newRow("catalog through a type") << "SELECT CAST(10 AS regrole)" << false;
}

// Whatever the engine lets any account read (PostgreSQL's information
// schema and catalog), a list reads the office's own tables only: no other
// schema either.
void DefinicionsLlistesTest::noCatalogNorOtherSchema()
{
    QFETCH(QString, sql);
    QFETCH(bool, admesa);
    ProvaLlistes p;
    const bool sqlite = p.c().motor() == Motor::SQLite;
    // The other schema is really there and holds a table of the same name, so a refusal cannot
    // come from a table that does not exist. In SQLite an attached database belongs to one
    // connection, hence the use of p.c() throughout.
    ExecutaSQL(p.c(), sqlite ? "ATTACH DATABASE ':memory:' AS altre" : "CREATE SCHEMA altre");
    ExecutaSQL(p.c(), "CREATE TABLE altre.Monedes (CodiMoneda varchar(2))");
    const Result<QSqlRecord> llegida = ExecutaLectura(p.c(), sql);
    QVERIFY2(bool(llegida) == admesa,
             qPrintable(llegida ? QString("read") : llegida.failure().message()));
}

void DefinicionsLlistesTest::definitionEditorRefusesWhatIsNotASelect()
{
    ProvaLlistes p;
    // Must come before the editor is built, since its constructor already reads the names it
    // offers.
    ExecutaSQL(p.c(), "INSERT INTO LlistesPossibles (Llista) VALUES ('Prova')");
    frmModifDefLlistes w(p.sessio);
    w.show();
    tria(&w, "comboTaules", "Prova");
    auto* sql = w.findChild<QPlainTextEdit*>("txtSQL");
    // The texts fail for different reasons: a write, a second statement, an unknown table, a
    // nested comment and a server function. The user gets the same message for all of them.
    const QStringList refused{
        "Delete From Monedes", "Select * From Monedes; Delete From Monedes",
        "Select * From NoExisteix",
        "Select * From Monedes /* /* */ ' */; Commit; Delete From Monedes; --'",
        "Select CodiMoneda, pg_terminate_backend(pg_backend_pid()) From Monedes"};
    for (const QString& text : refused) {
        sql->setPlainText(text);
        click(&w, "Aceptar");
        // Afegint stays true while nothing has been saved, so the editor is still adding and the
        // next text can be tried in the same window.
        QVERIFY(w.Afegint);
    }
    QCOMPARE(p.dialegs.texts(), QStringList(refused.size(), "Instrucción SQL incorrecta"));
    // The one currency is still there, so none of the Deletes among the refused texts was carried
    // out.
    QCOMPARE(ValorProva(p.c(), "SELECT COUNT(*) FROM Monedes").toInt(), 1);
    QCOMPARE(
        ValorProva(p.c(), "SELECT COUNT(*) FROM SeleccioLlistes WHERE Llista = 'Prova'").toInt(),
        0);

    sql->setPlainText("Select * From Monedes");
    click(&w, "Aceptar");
    QVERIFY(!w.Afegint);
    QCOMPARE(ValorProva(p.c(), "SELECT SQL FROM SeleccioLlistes WHERE Llista = 'Prova'").toString(),
             "Select * From Monedes");

    // A second definition of the name is refused by the database: shown, still adding.
    p.dialegs.neteja();
    // A new window starts out adding again, whereas the first turned to editing its saved
    // definition. The messages were cleared above so that the count below covers this attempt
    // only.
    frmModifDefLlistes again(p.sessio);
    again.show();
    tria(&again, "comboTaules", "Prova");
    again.findChild<QPlainTextEdit*>("txtSQL")->setPlainText("Select * From Companyies");
    click(&again, "Aceptar");
    QVERIFY(again.Afegint);
    QCOMPARE(p.dialegs.missatges.size(), 1);
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Error);
}

// A statement that cannot be read is told with the engine's word, never
// shown as an empty one.
void DefinicionsLlistesTest::definitionEditorTellsAnUnreadableStatement()
{
    ProvaLlistes p;
    QVERIFY(p.llista("Prova", "Select * From Monedes", {"CodiMoneda"}));
    // SQLite empties a dropped table first, which the columns' rows forbid.
    if (p.c().motor() == Motor::SQLite) ExecutaSQL(p.c(), "PRAGMA foreign_keys = OFF");
    TallaLectura(p.c(), "SeleccioLlistes");
    frmModifDefLlistes w(p.sessio);
    // Both fields are set before show(), which is when the editor loads the statement of the list
    // it is to edit.
    w.Afegint = false;
    w.Llista = "Prova";
    w.show();
    comprovaFallidaTaula(p.dialegs, "SeleccioLlistes");
    QVERIFY(w.findChild<QPlainTextEdit*>("txtSQL")->toPlainText().isEmpty());
}

// A column that cannot be read is told with the engine's word first, never
// shown as a column with no field, caption or width.
void DefinicionsLlistesTest::columnEditorTellsAnUnreadableColumn()
{
    ProvaLlistes p;
    QVERIFY(p.llista("Prova", "Select * From Monedes", {"CodiMoneda", "NomMoneda|Moneda"}));
    // Keeps three outcomes apart as text: a read that failed, a column that is not there, and the
    // caption of one that is. The test depends on the first not passing for the second.
    const auto llegida = [](Connexio& c, int numCamp) -> QString {
        const Result<std::optional<ColumnaDefinida>> col =
            DefinicionsLlistes(c).columna("Prova", numCamp);
        if (!col) return "failure: " + col.failure().text();
        return *col ? (*col)->Titol : "no column";
    };
    // Read before the cut on a connection of their own, which the cut leaves out.
    QCOMPARE(llegida(p.db.connexio(), 2), "Moneda");
    QCOMPARE(llegida(p.db.connexio(), 3), "no column");
    // Only the row of column 2 is made unreadable, so the failure comes while reading the column
    // and not from a table that is gone.
    TallaLecturaA(p.c(), "Llistes", "NumCamp = 2", "Lectura tallada");
    const QString tallada = llegida(p.c(), 2);
    QVERIFY2(tallada.startsWith("failure: ") && tallada.contains("Lectura tallada"),
             qPrintable(tallada));
    frmModifLlistes w(p.sessio);
    w.Afegint = false;
    w.Llista = "Prova";
    w.NumCamp = 2;
    w.show();
    QVERIFY(!p.dialegs.missatges.isEmpty());
    QVERIFY2(p.dialegs.texts().first().contains("Lectura tallada"),
             qPrintable(p.dialegs.texts().first()));
    QCOMPARE(p.dialegs.missatges.first().icona, Dialegs::Icona::Error);
    QVERIFY(w.findChild<QLineEdit*>("txtTitol")->text().isEmpty());
}

void DefinicionsLlistesTest::newColumnTakesFreeNumberAndTheFlag()
{
    ProvaLlistes p;
    QVERIFY(p.llista("Prova", "Select * From Companyies",
                     {"CodiCompanyia|Codi|0", "Nom|Nom|1", "NIF", "Pais", "Poblacio"}));
    // Leaves columns 1, 2, 3 and 5. The new one must be 6, one past the highest: counting the rows
    // would give 5, which is taken, and the gap at 4 is not filled.
    ExecutaSQL(p.c(), "DELETE FROM Llistes WHERE Llista = 'Prova' AND NumCamp = 4");
    frmModifLlistes w(p.sessio);
    w.show();
    tria(&w, "comboTaules", "Prova");
    QCOMPARE(w.findChild<QLineEdit*>("txtOrdre")->text(), "6");
    QCOMPARE(w.findChild<QLineEdit*>("txtTamany")->text(), "1000");
    // The combo lists fields as the engine's dialect writes them, so the bare name might not be
    // found in it.
    const QString field = p.c().dialecte().NomCampSQL("NomBreu");
    tria(&w, "comboCamps", field);
    QCOMPARE(w.findChild<QLineEdit*>("txtTitol")->text(), field);
    w.findChild<QCheckBox*>("chkOrdreInicial")->setChecked(true);
    click(&w, "Aceptar");
    QVERIFY(!w.Afegint);
    QVERIFY(p.dialegs.missatges.isEmpty());
    QSqlQuery q = ConsultaProva(
        p.c(), "SELECT NumCamp FROM Llistes WHERE Llista = 'Prova' AND OrdreInicial <> 0");
    // Exactly one row may carry the flag. Nom had it, and saving the new column with the box
    // checked must take it away, so the second next() finds nothing.
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 6);
    QVERIFY(!q.next());
    QCOMPARE(ValorProva(p.c(), "SELECT NomCamp FROM Llistes WHERE Llista = 'Prova' AND NumCamp = 6")
                 .toString(),
             field);
}

void DefinicionsLlistesTest::fieldsOfJoinedTablesQualified()
{
    ProvaLlistes p;
    QVERIFY(p.llista("Prova",
                     "Select * From Companyies Inner Join ContactesCompanyies "
                     "On Companyies.CodiCompanyia = ContactesCompanyies.CodiCompanyia",
                     {"NomContacte"}));
    const Dialecte& d = p.c().dialecte();
    const Result<QStringList> camps = DefinicionsLlistes(p.c()).campsDisponibles("Prova");
    QVERIFY2(camps, qPrintable(camps ? QString() : camps.failure().message()));
    // NomContacte belongs to one table and is offered bare. Poblacio is in both, so it is offered
    // once for each table with the table's name, and never bare, which the engine would reject as
    // ambiguous.
    QVERIFY(camps->contains(d.NomCampSQL("NomContacte")));
    QVERIFY(camps->contains(d.NomCampSQL("Poblacio", "Companyies")));
    QVERIFY(camps->contains(d.NomCampSQL("Poblacio", "ContactesCompanyies")));
    QVERIFY(!camps->contains(d.NomCampSQL("Poblacio")));
}

void DefinicionsLlistesTest::definitionDeletedWithItsColumns()
{
    ProvaLlistes p;
    QVERIFY(p.llista("Prova", "Select * From Companyies", {"CodiCompanyia", "Nom", "NIF"}));
    frmLlistes w(p.sessio);
    w.show();
    RowSet& cols = w.columnes();
    // The search moves the window's own row set to the first column of the list, and the button
    // acts on the row the set stands on.
    QVERIFY(cols.cerca(RowSet::coincideix("Llista", "Prova", RowSet::Coincidencia::Igual)));
    click(&w, "Borrar"); // column 1 of a list stays
    QCOMPARE(p.dialegs.texts(), QStringList{"No se puede borrar el primer elemento de la lista"});

    QVERIFY(
        w.definicions().cerca(RowSet::coincideix("Llista", "Prova", RowSet::Coincidencia::Igual)));
    // The answers are used up in order: the first click on Borrar2 meets No and all 3 columns
    // stay, the second meets Si and the definition goes together with its columns.
    p.dialegs.respostes << Dialegs::No << Dialegs::Si;
    click(&w, "Borrar2");
    QCOMPARE(ValorProva(p.c(), "SELECT COUNT(*) FROM Llistes WHERE Llista = 'Prova'").toInt(), 3);
    QVERIFY(
        w.definicions().cerca(RowSet::coincideix("Llista", "Prova", RowSet::Coincidencia::Igual)));
    click(&w, "Borrar2");
    QCOMPARE(ValorProva(p.c(), "SELECT COUNT(*) FROM Llistes WHERE Llista = 'Prova'").toInt(), 0);
    QCOMPARE(
        ValorProva(p.c(), "SELECT COUNT(*) FROM SeleccioLlistes WHERE Llista = 'Prova'").toInt(),
        0);
    // The window's row sets must have dropped the rows too, not only the tables.
    QVERIFY(
        !w.definicions().cerca(RowSet::coincideix("Llista", "Prova", RowSet::Coincidencia::Igual)));
    QVERIFY(!cols.cerca(RowSet::coincideix("Llista", "Prova", RowSet::Coincidencia::Igual)));
}

// A column the engine refuses to save, a definition it refuses to delete and
// the fields of a statement that no longer runs are told, not taken for done
// or for a list without fields.
void DefinicionsLlistesTest::listEditorsTellWhatTheDatabaseRefuses()
{
    ProvaLlistes p;
    QVERIFY(p.llista("Prova", "Select * From Companyies", {"CodiCompanyia", "Nom"}));
    // Only the columns' table is closed. Saving a column fails on the insert, and deleting a
    // definition fails on the columns that must go with it.
    RefusaEscriptura(p.c(), "Llistes", "INSERT", {}, "Columnas cerradas");
    RefusaEscriptura(p.c(), "Llistes", "DELETE", {}, "Columnas cerradas");
    frmModifLlistes columna(p.sessio);
    columna.show();
    tria(&columna, "comboTaules", "Prova");
    tria(&columna, "comboCamps", p.c().dialecte().NomCampSQL("NIF"));
    click(&columna, "Aceptar");
    QVERIFY(columna.Afegint);
    comprovaDarrerError(p.dialegs, "Columnas cerradas");

    frmLlistes llistes(p.sessio);
    llistes.show();
    QVERIFY(llistes.definicions().cerca(
        RowSet::coincideix("Llista", "Prova", RowSet::Coincidencia::Igual)));
    p.dialegs.respostes << Dialegs::Si;
    click(&llistes, "Borrar2");
    comprovaDarrerError(p.dialegs, "Columnas cerradas");
    // The definition must still be there: when its columns cannot be deleted, it is not deleted
    // alone.
    QCOMPARE(
        ValorProva(p.c(), "SELECT COUNT(*) FROM SeleccioLlistes WHERE Llista = 'Prova'").toInt(),
        1);

    p.dialegs.neteja();
    // Cut before the list is chosen, because choosing it is what makes the editor read the fields
    // of its statement.
    TallaLectura(p.c(), "Companyies");
    frmModifLlistes altra(p.sessio);
    altra.show();
    tria(&altra, "comboTaules", "Prova");
    comprovaFallidaTaula(p.dialegs, "Companyies");
}

// The configuration whose columns cannot be read says why, instead of
// showing no columns.
void DefinicionsLlistesTest::unreadableColumnsAreTold()
{
    ProvaLlistes p;
    TallaLectura(p.c(), "Llistes");
    // The window is never shown: building it is enough to read the columns and report the failure.
    frmLlistes w(p.sessio);
    comprovaFallidaTaula(p.dialegs, "Llistes");
}

// The names an editor offers that cannot be read are told, never offered as
// no list at all.
void DefinicionsLlistesTest::editorsTellUnreadableListNames_data()
{
    // Chooses the editor under test; the second column is the table that editor takes its names
    // from.
    QTest::addColumn<bool>("definicions");
    QTest::addColumn<QString>("taula");
    QTest::newRow("column editor") << false << "SeleccioLlistes";
    QTest::newRow("definition editor") << true << "LlistesPossibles";
}

void DefinicionsLlistesTest::editorsTellUnreadableListNames()
{
    QFETCH(bool, definicions);
    QFETCH(QString, taula);
    ProvaLlistes p;
    QVERIFY(p.llista("Prova", "Select * From Monedes", {"CodiMoneda"}));
    // SQLite empties a dropped table first, which the columns' rows forbid.
    if (p.c().motor() == Motor::SQLite) ExecutaSQL(p.c(), "PRAGMA foreign_keys = OFF");
    // The cut comes before either editor is built, as the names are read in the constructor. The
    // empty combo is checked only after the message, since alone it would look like an office
    // without lists.
    TallaLectura(p.c(), taula);
    std::unique_ptr<QWidget> w;
    if (definicions)
        w = std::make_unique<frmModifDefLlistes>(p.sessio);
    else
        w = std::make_unique<frmModifLlistes>(p.sessio);
    comprovaFallidaTaula(p.dialegs, taula);
    QCOMPARE(w->findChild<QComboBox*>("comboTaules")->count(), 0);
}
