/*
 * Tests the window that builds itself from a screen definition stored in the database. A test
 * stores a definition with creaPantalla or uses one already there, sets CodiPantalla (and Filtre
 * or AltesBaixesBloquejades if needed), and calls carrega() before it touches the controls. It
 * then presses the toolbar buttons and checks the controls, the dialogs and the tables. Closing
 * the window leaves in ValorRetorn a clause that finds the current row by its key. Controls are
 * named by type and number, so the first masked box is mtxtTexts_0 however many text boxes come
 * before it.
 */
#include "frmTaulesAuxiliarsTest.h"

#include "BaseDadesProva.h"
#include "CompanyiesProva.h"
#include "FallesProva.h"
#include "PantallesProva.h"
#include "ProvaFinestres.h"
#include "app/Finestres.h"
#include "app/frmMain.h"
#include "db/Controls.h"
#include "db/RowSet.h"
#include "foundation/Registres.h"
#include "masters/FinestresMestres.h"
#include "masters/frmTaulesAuxiliars.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

// Makes the list a Qt metatype, so that the table of brokenDefinitionRefused can have a column of
// it.
Q_DECLARE_METATYPE(QList<CampProva>)

namespace {

// "Nom=text" types into a box; "Nom=#i" chooses item i of a combo.
void entra(QWidget& w, const QStringList& entrades)
{
    // Entries are applied in the order given.
    for (const QString& e : entrades) {
        const QString nom = e.section('=', 0, 0);
        // Takes everything after the first '=', so a value may have that sign in it.
        const QString valor = e.section('=', 1);
        if (valor.startsWith('#'))
            w.findChild<QComboBox*>(nom)->setCurrentIndex(valor.mid(1).toInt());
        else
            escriuA(w, nom, valor);
    }
}

// The SQLite form of a clause as the engine under test writes it.
QString perMotor(QString sql)
{
    // The expected clauses are written with SQLite's brackets, so for that engine there is nothing
    // to change.
    if (BaseDadesProva::motor() == Motor::SQLite) return sql;
    static const QRegularExpression nom(R"(\[(\w+)\])");
    // Turns [Codi] = 'ESP' into "codi" = 'ESP'. The text changes length at each replacement, so
    // the search starts again from the beginning; it ends because every round removes one pair of
    // brackets.
    for (auto m = nom.match(sql); m.hasMatch(); m = nom.match(sql))
        sql.replace(m.capturedStart(), m.capturedLength(), '"' + m.captured(1).toLower() + '"');
    return sql;
}

// Builds the screen, shows it and closes it by its exit button: the key
// clause it leaves.
QString obreITanca(frmTaulesAuxiliars& w, const QString& codi)
{
    // The code must be set before carrega(), which reads the definition it names.
    w.CodiPantalla = codi;
    // A text that no key clause can equal, so a refused screen shows up as such in the comparison.
    if (!w.carrega()) return "<refused>";
    w.show();
    prem(w, "cmbSortir");
    return w.ValorRetorn;
}

void creaColocacio(Connexio& c)
{
    // A screen with a key of three columns. Each control is given as its type, its field, its
    // origin (for a text box, the length) and its save rule.
    creaPantalla(
        c, "ProvaColocacio", "Select * From ColocacioComu Order By Codi",
        {"Codi", "CodiReasseguradora", "CodiDovrel"},
        {{1, "Codi", "26", 1}, {1, "CodiReasseguradora", "5", 0}, {1, "CodiDovrel", "5", 0}});
    // The third key is an empty text, not Null, so the clause must still compare it.
    ExecutaSQL(c, "INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel) "
                  "VALUES (' GENERICO-ACCIONES', '00001', '')");
}

void creaContactes(Connexio& c)
{
    // The key is made of a look-up combo and a number, so one value alone does not identify a
    // contact.
    creaPantalla(c, "ProvaContactes",
                 "Select * From ContactesCompanyies Order By CodiCompanyia, NumContacte",
                 {"CodiCompanyia", "NumContacte"},
                 {{4, "CodiCompanyia",
                   "Select CodiCompanyia, Nom From Companyies Order By CodiCompanyia", 1},
                  {1, "NumContacte", "9", 2},
                  {1, "NomContacte", "100", 0}});
    ExecutaSQL(c, "INSERT INTO Companyies (CodiCompanyia, Nom) VALUES ('00001', 'Uno'), "
                  "('00002', 'Dos')");
    // Company 00001 has two contacts and 00002 has one, the counts that the grid test relies on;
    // number 1 is used in both.
    ExecutaSQL(c, "INSERT INTO ContactesCompanyies (CodiCompanyia, NumContacte, NomContacte) "
                  "VALUES ('00001', 1, 'Ana'), ('00001', 2, 'Berta'), ('00002', 1, 'Carles')");
}

} // namespace

void frmTaulesAuxiliarsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void frmTaulesAuxiliarsTest::sixScreensBuiltAndPicked_data()
{
    QTest::addColumn<QString>("codi");
    QTest::addColumn<QString>("taula");
    QTest::addColumn<QString>("fila");
    QTest::addColumn<QString>("titol");
    // The key of the row on which the screen opens, as its first box shows it.
    QTest::addColumn<QString>("clau");
    QTest::newRow("Accions") << "Accions"
                             << "AccionsDefinicio"
                             << "(Codi, Descripcio) VALUES (7, 'Llamada')"
                             << "Tipos de acciones"
                             << "7";
    QTest::newRow("Gestors") << "Gestors"
                             << "Gestors"
                             << "(Codi, Nom) VALUES (3, 'Ana')"
                             << "Gestores"
                             << "3";
    // No row is inserted: a fresh test database already has the currency EU.
    QTest::newRow("Monedes") << "Monedes"
                             << "Monedes"
                             << ""
                             << "Monedas"
                             << "EU";
    QTest::newRow("Moviments") << "Moviments"
                               << "TipusMovimentsEconomics"
                               << "(CodiTipus, Descripcio, TipusBorder) VALUES ('PR', 'Prima', 'S')"
                               << "Tipos de movimientos económicos"
                               << "PR";
    QTest::newRow("Origen") << "Origen"
                            << "Origen"
                            << "(Codi, NomOrigen) VALUES ('ESP', 'Espana')"
                            << "Orígenes"
                            << "ESP";
    QTest::newRow("Rams") << "Rams"
                          << "Rams"
                          << "(CodiRam, NomRam) VALUES ('IN', 'Incendio')"
                          << "Ramos"
                          << "IN";
}

void frmTaulesAuxiliarsTest::sixScreensBuiltAndPicked()
{
    QFETCH(QString, codi);
    QFETCH(QString, taula);
    QFETCH(QString, fila);
    QFETCH(QString, titol);
    QFETCH(QString, clau);
    BaseDadesProva db;
    // Inserted before the window is built, so that the screen opens on this row.
    if (!fila.isEmpty()) ExecutaSQL(db.connexio(), "INSERT INTO " + taula + ' ' + fila);
    Serveis s(db);
    // As the main window opens it: made by its name, fields set, then shown.
    RegistraFinestresMestres();
    std::unique_ptr<QWidget> finestra(Finestres::crea(
        "frmTaulesAuxiliars", "Tablas Auxiliares", s.sessio, nullptr,
        {{"AltesBaixesBloquejades", false}, {"CodiPantalla", codi}, {"Filtre", QString()}}));
    finestra->show();
    auto& w = *qobject_cast<frmTaulesAuxiliars*>(finestra.get());
    QVERIFY(w.isVisible());
    QCOMPARE(s.dialegs.texts(), QStringList());
    QCOMPARE(w.windowTitle(), titol);
    const auto def = LectorDefinicions(db.connexio()).llegeix(codi);
    // A control bound to a field that the screen's query does not return would show nothing, so
    // each one except the labels must find its column.
    for (const CampPantalla& camp : def->camps)
        if (camp.tipus != TipusControl::Etiqueta)
            QVERIFY2(w.dcDadesRS()->indexCamp(camp.NomCamp) >= 0, qPrintable(camp.NomCamp));
    QCOMPARE(w.findChild<QLineEdit*>("txtTexts_0")->text(), clau);

    prem(w, "cmbSortir");
    // The clause is put to the engine as it stands. It must find the row that was on show, and no
    // other.
    QSqlQuery q =
        ConsultaProva(db.connexio(), "Select * From " + taula + " Where " + w.ValorRetorn);
    QVERIFY2(q.next(), qPrintable(w.ValorRetorn));
    QCOMPARE(q.value(0).toString(), clau);
    QVERIFY(!q.next());
}

void frmTaulesAuxiliarsTest::mainMenuOpensTheSixScreens()
{
    BaseDadesProva db;
    Serveis s(db);
    RegistraFinestresMestres();
    frmMain main(s.sessio);
    // Each menu entry with the title of the screen that it must open.
    const QList<std::pair<const char*, QString>> entrades{
        {"mnuFileAccions", "Tipos de acciones"},
        {"mnuFileGestors", "Gestores"},
        {"mnuFileMonedes", "Monedas"},
        {"mnuFileMoviments", "Tipos de movimientos económicos"},
        {"mnuFileOrigen", "Orígenes"},
        {"mnuFileRams", "Ramos"}};
    for (const auto& [entrada, titol] : entrades) {
        main.findChild<QAction*>(entrada)->trigger();
        // The search is by object name, the same for all six screens. The closed window is
        // therefore deleted at the end of each round; otherwise this could return the previous
        // one.
        auto* w = main.findChild<frmTaulesAuxiliars*>("frmTaulesAuxiliars");
        QVERIFY2(w && w->isVisible(), entrada);
        QCOMPARE(w->windowTitle(), titol);
        prem(*w, "cmbSortir");
        delete w; // closed windows of the main window are deleted later
    }
    QCOMPARE(s.dialegs.texts(), QStringList());
}

void frmTaulesAuxiliarsTest::keyClause_data()
{
    QTest::addColumn<QString>("codi");
    QTest::addColumn<QString>("fila");
    QTest::addColumn<QString>("clausula");
    QTest::newRow("one key") << "Origen"
                             << "Origen (Codi, NomOrigen) VALUES ('ESP', 'Espana')"
                             << "[Codi] = 'ESP'";
    // The quote inside the value is doubled, so that the clause remains valid SQL.
    QTest::newRow("quote in a value") << "Origen"
                                      << "Origen (Codi, NomOrigen) VALUES ('O''B', 'Obrien')"
                                      << "[Codi] = 'O''B'";
    // Key values are quoted whatever the column's type, numbers too.
    QTest::newRow("numeric key quoted") << "Gestors"
                                        << "Gestors (Codi, Nom) VALUES (3, 'Ana')"
                                        << "[Codi] = '3'";
    // The parts follow the order in which the definition lists the key columns.
    QTest::newRow("three keys")
        << "ProvaColocacio"
        << ""
        << "[Codi] = ' GENERICO-ACCIONES' And [CodiReasseguradora] = '00001' "
           "And [CodiDovrel] = ''";
    // Without a current row there is no key, so the clause is empty.
    QTest::newRow("no row") << "Accions"
                            << ""
                            << "";
}

void frmTaulesAuxiliarsTest::keyClause()
{
    QFETCH(QString, codi);
    QFETCH(QString, fila);
    QFETCH(QString, clausula);
    BaseDadesProva db;
    creaColocacio(db.connexio());
    if (!fila.isEmpty()) ExecutaSQL(db.connexio(), "INSERT INTO " + fila);
    Serveis s(db);
    frmTaulesAuxiliars w(s.sessio);
    QCOMPARE(obreITanca(w, codi), perMotor(clausula));
}

void frmTaulesAuxiliarsTest::nullKeysAfterThreeKeyScreen()
{
    BaseDadesProva db;
    creaColocacio(db.connexio());
    ExecutaSQL(db.connexio(), "INSERT INTO Origen (Codi) VALUES ('ESP')");
    Serveis s(db);
    // The same window loads two screens in turn, so that anything left over from the first would
    // show in the second clause.
    frmTaulesAuxiliars w(s.sessio);
    // Three keys are joined by two And.
    QCOMPARE(obreITanca(w, "ProvaColocacio").count(" And "), 2);
    // Just one part is expected: the other two keys of the first screen must be gone.
    QCOMPARE(obreITanca(w, "Origen"), perMotor("[Codi] = 'ESP'"));
}

void frmTaulesAuxiliarsTest::toolbarByLetter_data()
{
    QTest::addColumn<QString>("lletra");
    // 3 is browsing and 1 is adding, the same numbers that the other windows use for their modes.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("bloquejades");
    QTest::addColumn<bool>("navega");
    QTest::addColumn<bool>("escriu");
    QTest::newRow("E browsing") << "E" << 3 << false << true << true;
    // With the letter L the user can move through the rows but not change them.
    QTest::newRow("L browsing") << "L" << 3 << false << true << false;
    QTest::newRow("E adding") << "E" << 1 << false << false << false;
    // Hidden and disabled are separate: add and delete are out of sight here, yet still count as
    // enabled.
    QTest::newRow("E, add and delete hidden") << "E" << 3 << true << true << true;
}

void frmTaulesAuxiliarsTest::toolbarByLetter()
{
    QFETCH(QString, lletra);
    QFETCH(int, mode);
    QFETCH(bool, bloquejades);
    QFETCH(bool, navega);
    QFETCH(bool, escriu);
    BaseDadesProva db;
    // The session holds a string of 13 permission letters; the sixth is the one that governs this
    // screen.
    Serveis s(db, "EEEEE" + lletra + "EEEEEEE");
    frmTaulesAuxiliars w(s.sessio);
    w.AltesBaixesBloquejades = bloquejades;
    w.CodiPantalla = "Monedes";
    QVERIFY(w.carrega());
    // The toolbar is set directly, without starting a real edit, so each mode can be checked on
    // its own.
    w.ActivaBotonsAux(mode, lletra);
    auto enabled = [&w](const char* nom) { return w.findChild<QWidget*>(nom)->isEnabled(); };
    for (const char* nom :
         {"cmbPrimer", "cmbAnterior", "cmbSeguent", "cmbDarrer", "cmbCercar", "cmbLlista"})
        QCOMPARE(enabled(nom), navega);
    for (const char* nom : {"cmbAfegir", "cmbModificar", "cmbBorrar"})
        QCOMPARE(enabled(nom), escriu);
    // Saving makes sense just during an edit, so this button is the opposite of the browsing ones.
    QCOMPARE(enabled("cmbGravar"), mode != 3);
    QVERIFY(enabled("cmbSortir"));
    // Qt writes the key's name as the platform does, so the expected text is built the same way.
    QCOMPARE(w.findChild<QWidget*>("cmbSortir")->toolTip(),
             "Finalizar (" + QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText) + ')');
    QCOMPARE(w.findChild<QWidget*>("cmbAfegir")->isHidden(), bloquejades);
    QCOMPARE(w.findChild<QWidget*>("cmbBorrar")->isHidden(), bloquejades);

    if (lletra == "L") { // a button left enabled by mistake still writes nothing
        // Only the toolbar is told E; the session still holds L. The refusal must therefore come
        // from the add itself, not from the state of its button.
        w.ActivaBotonsAux(3, "E");
        prem(w, "cmbAfegir");
        QCOMPARE(s.dialegs.texts(), QStringList{"No tiene permiso para modificar estos datos"});
        QVERIFY(w.navegant());
    }
}

void frmTaulesAuxiliarsTest::saveRules_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("camp");
    QTest::addColumn<int>("regla");
    QTest::addColumn<QString>("text");
    // A condition added to the screen's query, so that some rows of the table are not shown.
    QTest::addColumn<QString>("filtre");
    QTest::addColumn<QString>("missatge");
    // The stored value, with its type. It is empty both for refused saves and for an empty date
    // that is accepted; the message tells the two apart.
    QTest::addColumn<QVariant>("desat");
    const QString buit = "Campo obligatorio vacío", incorrecte = "Valor incorrecto",
                  data = "Fecha inválida", hidden = " Where Codi <> 'X41'";
    auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
    // Rule 1 makes the field compulsory.
    row("1, blank") << "txtTexts_0"
                    << "Codi" << 1 << ""
                    << "" << buit << QVariant();
    // Rule 2 takes whole numbers that are not negative: 1,5, -1 and a blank are refused, 7 is
    // stored.
    row("2, 1,5") << "txtTexts_1"
                  << "ClausulaPagament" << 2 << "1,5"
                  << "" << incorrecte << QVariant();
    row("2, -1") << "txtTexts_1"
                 << "ClausulaPagament" << 2 << "-1"
                 << "" << incorrecte << QVariant();
    row("2, blank") << "txtTexts_1"
                    << "ClausulaPagament" << 2 << ""
                    << "" << incorrecte << QVariant();
    row("2, 7") << "txtTexts_1"
                << "ClausulaPagament" << 2 << "7"
                << ""
                << "" << QVariant(7);
    // Rule 3 is a percentage: 100 is still accepted and 100,01 is not.
    row("3, 100") << "txtTexts_2"
                  << "Ordre" << 3 << "100"
                  << ""
                  << "" << QVariant(100.0);
    row("3, 100,01") << "txtTexts_2"
                     << "Ordre" << 3 << "100,01"
                     << "" << incorrecte << QVariant();
    // Rule 4 takes decimals of either sign, but not a blank.
    row("4, -3,25") << "txtTexts_2"
                    << "Ordre" << 4 << "-3,25"
                    << ""
                    << "" << QVariant(-3.25);
    row("4, blank") << "txtTexts_2"
                    << "Ordre" << 4 << ""
                    << "" << incorrecte << QVariant();
    // Rule 5 numbers the row itself when the box is blank: the highest value stored is 41, so the
    // new one is 42.
    row("5, blank after 41") << "txtTexts_1"
                             << "ClausulaPagament" << 5 << ""
                             << ""
                             << "" << QVariant(42);
    // The row holding 41 is filtered out of the screen, yet the result is still 42: the highest is
    // looked up in the whole table. Taking it from the rows shown would repeat a number.
    row("5, blank, 41 filtered out")
        << "txtTexts_1"
        << "ClausulaPagament" << 5 << "" << hidden << "" << QVariant(42);
    // A number typed by the user is kept under rule 5, even below the highest.
    row("5, typed 7") << "txtTexts_1"
                      << "ClausulaPagament" << 5 << "7"
                      << ""
                      << "" << QVariant(7);
    row("5, letters") << "txtTexts_1"
                      << "ClausulaPagament" << 5 << "abc"
                      << "" << incorrecte << QVariant();
    // A date is checked whatever its rule: an impossible or half-typed one is refused even with
    // rule 0.
    row("date 31/02/2020") << "mtxtTexts_0"
                           << "DataEfecte" << 0 << "31022020"
                           << "" << data << QVariant();
    row("date 12/__/____") << "mtxtTexts_0"
                           << "DataEfecte" << 0 << "12"
                           << "" << data << QVariant();
    // An empty mask is no date at all. Rule 0 stores it as Null and rule 1 asks for it.
    row("date empty, rule 0") << "mtxtTexts_0"
                              << "DataEfecte" << 0 << ""
                              << ""
                              << "" << QVariant();
    row("date empty, rule 1") << "mtxtTexts_0"
                              << "DataEfecte" << 1 << ""
                              << "" << buit << QVariant();
    row("date 05/03/2007") << "mtxtTexts_0"
                           << "DataEfecte" << 1 << "05032007"
                           << ""
                           << "" << QVariant(QDate(2007, 3, 5));
}

void frmTaulesAuxiliarsTest::saveRules()
{
    QFETCH(QString, box);
    QFETCH(QString, camp);
    QFETCH(int, regla);
    QFETCH(QString, text);
    QFETCH(QString, filtre);
    QFETCH(QString, missatge);
    QFETCH(QVariant, desat);
    BaseDadesProva db;
    Connexio& c = db.connexio();
    // Gives the rule under test to the box under test. The others get 0, except the key's box,
    // which stays compulsory.
    auto rule = [&](const QString& b) { return b == box ? regla : (b == "txtTexts_0" ? 1 : 0); };
    creaPantalla(
        c, "ProvaGravar",
        "Select Codi, ClausulaPagament, Ordre, DataEfecte, HoraEfecte From CapcaComu Order By Codi",
        {"Codi"},
        {{1, "Codi", "26", rule("txtTexts_0")},
         {1, "ClausulaPagament", "9", rule("txtTexts_1")},
         {1, "Ordre", "20", rule("txtTexts_2")},
         {5, "DataEfecte", "1", rule("mtxtTexts_0")},
         {5, "HoraEfecte", "0", 0}});
    // The highest number already stored, from which rule 5 counts.
    ExecutaSQL(c, "INSERT INTO CapcaComu (Codi, ClausulaPagament) VALUES ('X41', 41)");
    Serveis s(db);
    frmTaulesAuxiliars w(s.sessio);
    w.CodiPantalla = "ProvaGravar";
    w.Filtre = filtre;
    QVERIFY(w.carrega());
    prem(w, "cmbAfegir");
    // The new row needs a key. When the key's own box is under test, it gets the text of the case
    // instead.
    if (box != "txtTexts_0") escriuA(w, "txtTexts_0", "T1");
    escriuA(w, box, text);
    prem(w, "cmbGravar");

    if (!missatge.isEmpty()) {
        QCOMPARE(s.dialegs.texts(), QStringList{missatge});
        QVERIFY(!w.navegant());
        // The row that a fresh database has and X41: the refused row was not added.
        QCOMPARE(compta(c, "SELECT COUNT(*) FROM CapcaComu"), 2);
        return;
    }
    QCOMPARE(s.dialegs.texts(), QStringList());
    // Returning to browsing shows that the save was completed.
    QVERIFY(w.navegant());
    RowSet stored(c, "SELECT " + camp + " FROM CapcaComu WHERE Codi = 'T1'");
    QVERIFY(stored.obre() && stored.teFila());
    QCOMPARE(stored.valor(0), desat);
}

void frmTaulesAuxiliarsTest::modifyLocksTheKeyAndMarksTheRow()
{
    BaseDadesProva db;
    Serveis s(db);
    frmTaulesAuxiliars w(s.sessio);
    w.CodiPantalla = "Monedes";
    QVERIFY(w.carrega());
    prem(w, "cmbModificar");
    // The key identifies the row to be written, so it cannot be edited while modifying; the other
    // boxes can.
    QVERIFY(w.findChild<QLineEdit*>("txtTexts_0")->isReadOnly());
    QVERIFY(!w.findChild<QLineEdit*>("txtTexts_1")->isReadOnly());
    escriuA(w, "txtTexts_1", "Euro");
    prem(w, "cmbGravar");
    QCOMPARE(s.dialegs.texts(), QStringList());
    // Saving a change also sets Modificado on the row.
    QCOMPARE(compta(db.connexio(), "SELECT COUNT(*) FROM Monedes WHERE Modificado = 1 "
                                   "AND NomMoneda = 'Euro'"),
             1);
}

void frmTaulesAuxiliarsTest::duplicateKey_data()
{
    QTest::addColumn<QString>("codi");
    QTest::addColumn<QStringList>("entrades");
    QTest::addColumn<QString>("missatge");
    const QString duplicada = "Clave primaria duplicada";
    // EU is the currency that a fresh database already has.
    QTest::newRow("text key taken")
        << "Monedes" << QStringList{"txtTexts_0=EU", "txtTexts_1=Euro"} << duplicada;
    QTest::newRow("text key free")
        << "Monedes" << QStringList{"txtTexts_0=US", "txtTexts_1=Dolar"} << "";
    // The key's type is checked first, so letters in a numeric key give the message for a wrong
    // value and not the one for a duplicate.
    QTest::newRow("numeric key not a number")
        << "ProvaGestors" << QStringList{"txtTexts_0=abc", "txtTexts_1=Ana"} << "Valor incorrecto";
    // The combo is left as the add puts it. Together with number 1 it gives a contact that already
    // exists.
    QTest::newRow("look-up key taken")
        << "ProvaContactes" << QStringList{"txtTexts_0=1"} << duplicada;
    // Item 1 of the combo is company 00002, which has contact 1 but not 2, so the pair is free.
    QTest::newRow("look-up key free")
        << "ProvaContactes" << QStringList{"dataCombos_0=#1", "txtTexts_0=2"} << "";
}

void frmTaulesAuxiliarsTest::duplicateKey()
{
    QFETCH(QString, codi);
    QFETCH(QStringList, entrades);
    QFETCH(QString, missatge);
    BaseDadesProva db;
    creaContactes(db.connexio());
    creaPantalla(db.connexio(), "ProvaGestors", "Select * From Gestors", {"Codi"},
                 {{1, "Codi", "9", 1}, {1, "Nom", "50", 1}});
    Serveis s(db);
    frmTaulesAuxiliars w(s.sessio);
    w.CodiPantalla = codi;
    QVERIFY(w.carrega());
    prem(w, "cmbAfegir");
    entra(w, entrades);
    prem(w, "cmbGravar");
    QCOMPARE(s.dialegs.texts(), missatge.isEmpty() ? QStringList() : QStringList{missatge});
    // A refused save leaves the window editing, so that the key can be corrected.
    QCOMPARE(w.navegant(), missatge.isEmpty());
}

void frmTaulesAuxiliarsTest::deleteGuards_data()
{
    // The currency name written in a contract that uses US; when empty, no contract is inserted.
    QTest::addColumn<QString>("nomContracte");
    QTest::addColumn<bool>("banc");
    QTest::addColumn<QString>("missatge");
    const QString contractes = "En la tabla CapcaComu hay registros que utilizan este elemento";
    QTest::newRow("no reference") << "" << false << "";
    // A guard of two lines refuses the delete when both match the same row: the code US and the
    // name Dolar. In the next case the code matches but the name is Otra, so the delete goes
    // ahead.
    QTest::newRow("two-line guard") << "Dolar" << false << contractes;
    QTest::newRow("two-line guard, second line differs") << "Otra" << false << "";
    QTest::newRow("second guard")
        << "" << true << "En la tabla CompanyiesBancs hay registros que utilizan este elemento";
    // Both guards would refuse, but the user gets the message of the first and no more.
    QTest::newRow("two guards: the first only") << "Dolar" << true << contractes;
}

void frmTaulesAuxiliarsTest::deleteGuards()
{
    QFETCH(QString, nomContracte);
    QFETCH(bool, banc);
    QFETCH(QString, missatge);
    BaseDadesProva db;
    Connexio& c = db.connexio();
    creaPantalla(c, "ProvaGuardes", "Select * From Monedes Order By CodiMoneda", {"CodiMoneda"},
                 {{1, "CodiMoneda", "2", 1}, {1, "NomMoneda", "50", 1}});
    // The two numbers are the guard and its line. The first two calls make one guard on CapcaComu,
    // whose lines must both match; the third makes a second guard, on CompanyiesBancs.
    creaGuarda(c, "ProvaGuardes", 1, 1, "CapcaComu", "CodiMoneda", "CodiMoneda");
    creaGuarda(c, "ProvaGuardes", 1, 2, "CapcaComu", "NomMoneda", "NomMoneda");
    creaGuarda(c, "ProvaGuardes", 2, 1, "CompanyiesBancs", "CodiMoneda", "CodiMoneda");
    ExecutaSQL(c, "INSERT INTO Monedes (CodiMoneda, NomMoneda) VALUES ('US', 'Dolar')");
    if (!nomContracte.isEmpty())
        ExecutaSQL(c, "INSERT INTO CapcaComu (Codi, CodiMoneda, NomMoneda) VALUES ('C1', 'US', ?)",
                   {nomContracte});
    if (banc)
        QVERIFY(c.escriu("INSERT INTO Companyies (CodiCompanyia) VALUES ('00001')") &&
                c.escriu("INSERT INTO CompanyiesBancs (CodiCompanyia, NumBanc, CodiMoneda) "
                         "VALUES ('00001', 1, 'US')"));
    Serveis s(db);
    frmTaulesAuxiliars w(s.sessio);
    w.CodiPantalla = "ProvaGuardes";
    QVERIFY(w.carrega());
    // Moves from EU to US, the last row in code order.
    prem(w, "cmbDarrer");
    // The Yes is there for the cases that reach the question. A guard refuses before it is asked,
    // so its message is then the only one.
    s.dialegs.respostes.enqueue(Dialegs::Si);
    prem(w, "cmbBorrar");

    const qint64 left = compta(c, "SELECT COUNT(*) FROM Monedes WHERE CodiMoneda = 'US'");
    if (!missatge.isEmpty()) {
        QCOMPARE(s.dialegs.texts(), QStringList{missatge});
        QCOMPARE(left, 1);
        return;
    }
    QCOMPARE(s.dialegs.texts(), QStringList{"¿Seguro que quiere eliminar este registro?"});
    QCOMPARE(left, 0);
    // After the delete the window shows the row that is left.
    QCOMPARE(w.findChild<QLineEdit*>("txtTexts_0")->text(), "EU");
}

// Guards that stop coming half-way are no fewer guards: the delete is
// refused, and the row stays.
void frmTaulesAuxiliarsTest::deleteRefusedWhenItsGuardsCannotBeRead()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    creaPantalla(c, "ProvaGuardes", "Select * From Monedes Order By CodiMoneda", {"CodiMoneda"},
                 {{1, "CodiMoneda", "2", 1}, {1, "NomMoneda", "50", 1}});
    // No contract uses US, so this first guard would let the delete through. The second one would
    // refuse it, and that is the one whose reading is cut below: going by the guards already read
    // would delete a currency in use.
    creaGuarda(c, "ProvaGuardes", 1, 1, "CapcaComu", "CodiMoneda", "CodiMoneda");
    creaGuarda(c, "ProvaGuardes", 2, 1, "CompanyiesBancs", "CodiMoneda", "CodiMoneda");
    ExecutaSQL(c, "INSERT INTO Monedes (CodiMoneda, NomMoneda) VALUES ('US', 'Dolar')");
    ExecutaSQL(c, "INSERT INTO Companyies (CodiCompanyia) VALUES ('00001')");
    ExecutaSQL(c, "INSERT INTO CompanyiesBancs (CodiCompanyia, NumBanc, CodiMoneda) "
                  "VALUES ('00001', 1, 'US')");
    Serveis s(db);
    // Cut on the window's own connection, where SQLite's failing function lives.
    TallaLecturaA(s.sessio.connexio(), "TaulesAuxiliarsRelacionsExternes", "NumRestriccio = 2",
                  "Guarda tallada");
    frmTaulesAuxiliars w(s.sessio);
    w.CodiPantalla = "ProvaGuardes";
    QVERIFY(w.carrega());
    prem(w, "cmbDarrer");
    // Even with a Yes ready, the delete must not happen.
    s.dialegs.respostes.enqueue(Dialegs::Si);
    prem(w, "cmbBorrar");
    QCOMPARE(compta(c, "SELECT COUNT(*) FROM Monedes WHERE CodiMoneda = 'US'"), 1);
    const QStringList texts = s.dialegs.texts();
    // The last message must say what could not be checked and include the engine's own reason.
    QVERIFY2(!texts.isEmpty() &&
                 texts.last().startsWith("No se pudo comprobar si otros registros utilizan") &&
                 texts.last().contains("Guarda tallada"),
             qPrintable(texts.join(" | ")));
}

// The re-read after a delete stands on another row: the masked boxes show it
// too, so that a later save cannot write the deleted row's date into it.
void frmTaulesAuxiliarsTest::deleteShowsTheNextRowWhole()
{
    BaseDadesProva db;
    creaPantalla(db.connexio(), "ProvaData", "Select Codi, DataEfecte From CapcaComu Order By Codi",
                 {"Codi"}, {{1, "Codi", "26", 1}, {5, "DataEfecte", "1", 0}});
    // B has a date and the row already in the database has none, so a date left over in the box
    // would be noticed.
    ExecutaSQL(db.connexio(),
               "INSERT INTO CapcaComu (Codi, DataEfecte) VALUES ('B', '2021-02-02')");
    Serveis s(db);
    frmTaulesAuxiliars w(s.sessio);
    w.CodiPantalla = "ProvaData";
    QVERIFY(w.carrega());
    prem(w, "cmbDarrer");
    QCOMPARE(w.findChild<QLineEdit*>("mtxtTexts_0")->text(), "02/02/2021");
    s.dialegs.respostes.enqueue(Dialegs::Si);
    prem(w, "cmbBorrar");
    QCOMPARE(w.findChild<QLineEdit*>("txtTexts_0")->text(), " GENERICO-ACCIONES");
    // displayText() shows the mask's blanks, which proves that the box was emptied.
    QCOMPARE(w.findChild<QLineEdit*>("mtxtTexts_0")->displayText(), "__/__/____");
}

void frmTaulesAuxiliarsTest::brokenDefinitionRefused_data()
{
    QTest::addColumn<bool>("definida");
    QTest::addColumn<QList<CampProva>>("camps");
    // A piece of text that the message must contain: the screen, and the line of the definition
    // where one is to blame.
    QTest::addColumn<QString>("on");
    const CampProva nom{1, "NomMoneda", "50", 0};
    QTest::newRow("no screen row") << false << QList<CampProva>{} << "pantalla Prova:";
    QTest::newRow("22 text boxes")
        << true << QList<CampProva>(22, nom) << "pantalla Prova (línea 22)";
    // The first line is good; the second has Null as its top position and is the one named.
    QTest::newRow("Null top")
        << true
        << QList<CampProva>{{0, "NomMoneda"},
                            {.tipus = 1, .camp = "NomMoneda", .origen = "50", .y1 = QVariant()}}
        << "pantalla Prova (línea 2)";
    QTest::newRow("length not a number")
        << true << QList<CampProva>{{1, "NomMoneda", "abc", 0}} << "pantalla Prova (línea 1)";
    // A look-up needs two columns, the key and the text to show, as in creaContactes.
    QTest::newRow("look-up of one column")
        << true << QList<CampProva>{nom, {4, "CodiMoneda", "Select CodiMoneda From Monedes", 0}}
        << "pantalla Prova (línea 2)";
    // The engine's reason, naming what it could not read.
    QTest::newRow("look-up that cannot be read")
        << true << QList<CampProva>{nom, {4, "CodiMoneda", "Select Codi, Nom From nohies", 0}}
        << "nohies";
}

void frmTaulesAuxiliarsTest::brokenDefinitionRefused()
{
    QFETCH(bool, definida);
    QFETCH(QList<CampProva>, camps);
    QFETCH(QString, on);
    BaseDadesProva db;
    // Without this row in the definitions, the screen's code leads nowhere.
    if (definida)
        creaPantalla(db.connexio(), "Prova", "Select * From Monedes", {"CodiMoneda"}, camps);
    Serveis s(db);
    frmTaulesAuxiliars w(s.sessio);
    w.CodiPantalla = "Prova";
    QVERIFY(!w.carrega());
    // One message is enough: loading stops at the first thing wrong.
    QCOMPARE(s.dialegs.missatges.size(), 1);
    QVERIFY2(s.dialegs.texts().first().contains(on), qPrintable(s.dialegs.texts().first()));
    // Nothing of the broken screen stays behind: there are no data and its boxes are hidden.
    QVERIFY(!w.dcDadesRS());
    QVERIFY(w.findChild<QWidget*>("txtTexts_0")->isHidden());
    // After a refused load exec() must return at once. If it opened the window, the test would
    // wait for someone to close it.
    QCOMPARE(w.exec(), int(QDialog::Rejected));
    QCOMPARE(w.ValorRetorn, QString());
}

void frmTaulesAuxiliarsTest::gridFollowsRowAndOpensDetail()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    creaContactes(c);
    // For a grid, the fields are the columns it shows.
    creaPantalla(c, "ProvaGraella",
                 "Select CodiCompanyia, NumContacte, NomContacte From ContactesCompanyies",
                 {"CodiCompanyia"},
                 {{1, "NumContacte", "NumContacte"}, {1, "NomContacte", "NomContacte"}});
    // The control of type 7 is the grid: it names the screen that defines its columns and the one
    // that opens as detail.
    creaPantalla(c, "ProvaCompanyies",
                 "Select CodiCompanyia, Nom From Companyies Order By CodiCompanyia",
                 {"CodiCompanyia"},
                 {{1, "CodiCompanyia", "5", 1},
                  {1, "Nom", "100", 1},
                  {7, "ProvaGraella", "ProvaContactes", 1}});
    Serveis s(db);
    frmTaulesAuxiliars w(s.sessio);
    w.CodiPantalla = "ProvaCompanyies";
    QVERIFY(w.carrega());
    auto* grid = w.findChild<QTableView*>("grdDades");
    // The contacts of company 00001, the first row, and not the three in the table.
    QCOMPARE(grid->model()->rowCount(), 2);
    // The heading is a caption in the user's language, not the field's name.
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), "Contacto");

    prem(w, "cmbSeguent");
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->index(0, 1).data().toString(), "Carles");
    prem(w, "cmbAfegir");
    // A company being added has no contacts yet, so the grid is emptied.
    QCOMPARE(grid->model()->rowCount(), 0);
    // During an edit the exit button cancels it and does not close the window: company 00002 and
    // its contact come back.
    prem(w, "cmbSortir");
    QCOMPARE(w.findChild<QLineEdit*>("txtTexts_0")->text(), "00002");
    QCOMPARE(grid->model()->rowCount(), 1);

    // Stays at -1 if the detail window does not open, so that case cannot pass for an empty one.
    int detailRows = -1;
    // Queued before the double click, because the detail is modal: the signal does not return
    // until that window closes, and its event loop is what runs this. It notes the rows and
    // presses the exit button, without which the test would hang.
    QTimer::singleShot(0, [&detailRows] {
        auto* detall = qobject_cast<frmTaulesAuxiliars*>(QApplication::activeModalWidget());
        if (!detall) return;
        detailRows = detall->dcDadesRS()->recordCount();
        prem(*detall, "cmbSortir");
    });
    w.show();
    emit grid->doubleClicked(grid->model()->index(0, 0));
    // The detail opens with the one contact of the company on show, although its table has three.
    QCOMPARE(detailRows, 1);
    QVERIFY(w.isVisible());
}

void frmTaulesAuxiliarsTest::addTypesIntoTheFirstBox_data()
{
    QTest::addColumn<QString>("codi");
    QTest::addColumn<QString>("taula");
    QTest::addColumn<QString>("fila");
    // One screen has a number as its key and the other a text; the behaviour must be the same.
    QTest::newRow("Accions") << "Accions"
                             << "AccionsDefinicio"
                             << "(Codi, Descripcio) VALUES (7, 'Llamada')";
    QTest::newRow("Rams") << "Rams"
                          << "Rams"
                          << "(CodiRam, NomRam) VALUES ('IN', 'Incendio')";
}

// "Añadir" from the keyboard, the focus last in the second box: what is
// typed next is the new row's code, in its first box.
void frmTaulesAuxiliarsTest::addTypesIntoTheFirstBox()
{
    QFETCH(QString, codi);
    QFETCH(QString, taula);
    QFETCH(QString, fila);
    BaseDadesProva db;
    ExecutaSQL(db.connexio(), "INSERT INTO " + taula + ' ' + fila);
    Serveis s(db);
    frmTaulesAuxiliars w(s.sessio);
    w.CodiPantalla = codi;
    QVERIFY(w.carrega());
    // Keyboard focus needs an active window: without one, focusWidget() could be null in the lines
    // below.
    QVERIFY(mostraActiva(w));
    w.findChild<QLineEdit*>("txtTexts_1")->setFocus(Qt::TabFocusReason);
    // The button is reached with the Tab key, as a user would, and not by setting the focus on it.
    tabulaFins(w, "cmbAfegir");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The add must move the focus from the button to the first box, not back to the second, where
    // it was before.
    QCOMPARE(QApplication::focusWidget()->objectName(), "txtTexts_0");
    QTest::keyClicks(QApplication::focusWidget(), "9");
    // Just the 9: the code of the row shown before is gone, and the second box is empty too.
    QCOMPARE(textDe(w, "txtTexts_0"), "9");
    QCOMPARE(textDe(w, "txtTexts_1"), "");
}
