/*
 * Tests the rules for users and profiles at two levels. ValidaUsuari and ValidaPerfil are called
 * directly with rows of input and scripted dialogs, which covers the rules one by one; the windows
 * are then driven by clicks and keys, and the result is read from the tables. A window test first
 * puts the row set on a record, then presses a button, so the position must be right before each
 * edit or delete. Messages and queued answers gather in the session's dialogs, which are cleared
 * between steps that compare them.
 */
#include "AccessosTest.h"

#include "FallesProva.h"
#include "ProvaMarc.h"
#include "app/ReglesAccessos.h"
#include "app/ReglesAccessosDialegs.h"
#include "app/frmDefUsuaris.h"
#include "app/frmPerfils.h"
#include "db/RowSet.h"
#include "platform/Contrasenya.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const QString Admin = "No se puede modificar el perfil del usuario ADMIN";

void clica(QWidget* w, const char* boto)
{
    QTest::mouseClick(fill(w, boto), Qt::LeftButton);
}

void escriu(QWidget* w, const char* caixa, const QString& text)
{
    auto* c = fill<QLineEdit>(w, caixa);
    // The selection makes the typed text replace the old one. With an empty text no key is sent,
    // so the box keeps what it had.
    c->selectAll();
    QTest::keyClicks(c, text);
}

void triaPerfil(QWidget* w, const QString& descripcio)
{
    auto* combo = fill<QComboBox>(w, "comboFields_0");
    // findText returns -1 for an unknown description, and that index leaves the combo without a
    // selection instead of failing here.
    combo->setCurrentIndex(combo->findText(descripcio));
}

// Puts the window's row set on the row with that code.
bool posa(QWidget* w, const QString& camp, const QString& codi)
{
    RowSet* rs = w->findChild<RowSet*>();
    // Starts from the first row, so the search does not depend on where the step before left the
    // window.
    rs->moveFirst();
    return rs->cerca(RowSet::coincideix(camp, codi, RowSet::Coincidencia::Igual));
}

// The code is bound to the query's one placeholder. Results come back as text, so counts are
// compared with "0" and "1".
QString valor(Connexio& c, const QString& sql, const QString& codi)
{
    return ValorProva(c, sql, {codi}).toString();
}

} // namespace

void AccessosTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void AccessosTest::userChecks_data()
{
    QTest::addColumn<QStringList>("usuari"); // code, stored code, profile, password, confirmation
    QTest::addColumn<bool>("teContrasenya");
    QTest::addColumn<QStringList>("missatges");
    // The checks do not stop at the first fault: code, password and profile are reported in one
    // go.
    QTest::newRow("nothing typed")
        << QStringList{"", "", "", "", ""} << false
        << QStringList{"Ha de asignar un Código de Usuario", "Introduzca una contraseña",
                       "El perfil es obligatorio"};
    // The rule must catch "admin" in lower case too, and the matching passwords keep any other
    // message away.
    QTest::newRow("admin on another profile")
        << QStringList{"admin", "", "CONS", "x", "x"} << false << QStringList{Admin};
    // The code is compared with the stored one, so typing another code over ADMIN is a rename, not
    // a new user.
    QTest::newRow("admin renamed")
        << QStringList{"ROOT", "ADMIN", "ADMIN", "", ""} << true
        << QStringList{"No se puede cambiar el código del usuario ADMIN"};
    // A confirmation of one blank counts as empty, so the user is asked to confirm and not told
    // that the two differ.
    QTest::newRow("not confirmed") << QStringList{"U1", "", "ADMIN", "pw", " "} << false
                                   << QStringList{"Por favor, confirme la contraseña"};
    QTest::newRow("confirmed differently")
        << QStringList{"U1", "", "ADMIN", "pw", "px"} << false
        << QStringList{"Error en la introducción de la contraseña"};
    QTest::newRow("a leading blank is typed")
        << QStringList{"U1", "", "ADMIN", " pw", "pw"} << false
        << QStringList{"Error en la introducción de la contraseña"};
    // Blanks at the end are dropped before comparing, so "pw  " matches "pw"; the row above shows
    // that blanks in front are not.
    QTest::newRow("trailing blanks ignored")
        << QStringList{"U1", "", "ADMIN", "pw  ", "pw"} << false << QStringList{};
    QTest::newRow("empty keeps the stored one")
        << QStringList{"U1", "U1", "ADMIN", "", ""} << true << QStringList{};
    // Empty boxes are accepted only when there is a stored password to keep.
    QTest::newRow("none stored") << QStringList{"U1", "U1", "ADMIN", "", ""} << false
                                 << QStringList{"Introduzca una contraseña"};
}

void AccessosTest::userChecks()
{
    QFETCH(QStringList, usuari);
    QFETCH(bool, teContrasenya);
    QFETCH(QStringList, missatges);
    ScriptedDialegs d;
    // The fourth value tells whether a profile was chosen, here whenever its code is not empty.
    UsuariEditat u{usuari[0], usuari[1], usuari[2],    !usuari[2].isEmpty(),
                   usuari[3], usuari[4], teContrasenya};
    QCOMPARE(ValidaUsuari(u, d), missatges.isEmpty());
    QCOMPARE(d.texts(), missatges);
    // ValidaUsuari writes the code back in capitals, and does so even when it refuses the user.
    if (!usuari[0].isEmpty()) QCOMPARE(u.codi, usuari[0].toUpper());
}

void AccessosTest::profileChecks_data()
{
    QTest::addColumn<QString>("codi");
    QTest::addColumn<QString>("original");
    QTest::addColumn<bool>("teUsuaris");
    QTest::addColumn<QString>("lletres");
    QTest::addColumn<QString>("accessos");
    QTest::addColumn<QStringList>("missatges");
    const QString totE(13, 'E');
    const QString prefix = "El perfil ADMIN sólamente puede tener privilegios de Escritura\r\n"
                           "Cambie la asignación de '";
    QTest::newRow("no code") << ""
                             << "" << false << totE << QString()
                             << QStringList{"Ha de asignar un Código de Perfil"};
    QTest::newRow("admin typed in lower case") << "admin"
                                               << "" << false << totE << totE << QStringList{};
    // The second and twelfth letters are L, and each gives a message naming its own section.
    QTest::newRow("admin reading")
        << "ADMIN"
        << "ADMIN" << true << "ELEEEEEEEEELE" << QString()
        << QStringList{prefix + "Usuarios:'", prefix + "Configuración General:'"};
    // Only E gives writing. "EDE" becomes "ELE", and the ten letters that are missing are filled
    // with L, up to thirteen.
    QTest::newRow("D is written as L") << "CONS"
                                       << "" << false << "EDE"
                                       << "ELELLLLLLLLLL" << QStringList{};
    QTest::newRow("admin renamed") << "JEFE"
                                   << "ADMIN" << true << totE << QString()
                                   << QStringList{"No se puede cambiar el código del perfil ADMIN"};
    // The refusal comes from the users that hold the profile; the free profile below makes the
    // same rename and passes.
    QTest::newRow("held profile renamed")
        << "NUEVO"
        << "CONS" << true << totE << QString()
        << QStringList{"No se puede cambiar el código del perfil porque tiene usuarios asociados"};
    QTest::newRow("free profile renamed") << "NUEVO"
                                          << "CONS" << false << totE << totE << QStringList{};
}

void AccessosTest::profileChecks()
{
    QFETCH(QString, codi);
    QFETCH(QString, original);
    QFETCH(bool, teUsuaris);
    QFETCH(QString, lletres);
    QFETCH(QString, accessos);
    QFETCH(QStringList, missatges);
    ScriptedDialegs d;
    // Splitting on an empty separator also gives an empty part at each end; skipping those leaves
    // one entry per letter.
    PerfilEditat p{codi, original, teUsuaris, lletres.split("", Qt::SkipEmptyParts)};
    const Result<QString> drets = ValidaPerfil(p, d);
    QCOMPARE(drets.ok(), missatges.isEmpty());
    QCOMPARE(d.texts(), missatges);
    // The result holds the rights only on success, so it is not dereferenced after a refusal.
    QCOMPARE(drets ? *drets : QString(), accessos);
}

void AccessosTest::userSavedWithHashedPassword()
{
    ProvaMarc p;
    frmDefUsuaris w(p.sessio);
    clica(&w, "cmbAfegir");
    escriu(&w, "txtFields_0", "pep");
    escriu(&w, "txtFields_1", "Pep Garcia");
    escriu(&w, "txtFields_4", "secreto");
    escriu(&w, "txtFields_5", "secreto");
    triaPerfil(&w, "Administrador");
    clica(&w, "cmbGravar");
    QVERIFY2(p.dialegs.missatges.isEmpty(), qPrintable(p.dialegs.texts().join('\n')));
    // A save that succeeds returns the window to browsing; a refused one stays in the edit, as
    // adminUserRules checks.
    QVERIFY(w.navegant());
    const QString sql = "SELECT PasswordUsuari FROM Usuaris WHERE CodiUsuari = ?";
    // Typed as "pep" but looked up as "PEP", since the code is stored in capitals.
    const QString hash = valor(p.c(), sql, "PEP");
    // The column holds a hash, so the password is checked through verifica and not compared as
    // text.
    QVERIFY(Contrasenya::verifica("secreto", hash));
    // The box is emptied after the save, so the password does not stay in the window.
    QVERIFY(fill<QLineEdit>(&w, "txtFields_4")->text().isEmpty());

    // An empty password box keeps the stored password.
    clica(&w, "cmbModificar");
    QVERIFY(fill<QLineEdit>(&w, "txtFields_4")->text().isEmpty());
    escriu(&w, "txtFields_1", "Josep Garcia");
    clica(&w, "cmbGravar");
    QCOMPARE(valor(p.c(), "SELECT NomUsuari FROM Usuaris WHERE CodiUsuari = ?", "PEP"),
             "Josep Garcia");
    // The hash must be the very same text: an edit of the name alone does not write the password
    // again.
    QCOMPARE(valor(p.c(), sql, "PEP"), hash);
    QVERIFY(p.dialegs.missatges.isEmpty());
}

void AccessosTest::adminUserRules()
{
    ProvaMarc p;
    // Inserted before the window opens, so the combo can offer it.
    ExecutaSQL(p.c(), "INSERT INTO Perfils VALUES ('CONS', 'Consulta', 'LLLLLLLLLLLLL')");
    frmDefUsuaris w(p.sessio);
    QVERIFY(posa(&w, "CodiUsuari", "ADMIN"));
    clica(&w, "cmbModificar");
    triaPerfil(&w, "Consulta");
    // A password typed and confirmed keeps the password rules quiet, leaving the profile rule as
    // the only message.
    escriu(&w, "txtFields_4", "x");
    escriu(&w, "txtFields_5", "x");
    clica(&w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList{Admin});
    QVERIFY(!w.navegant());
    // During an edit this button abandons the changes and leaves the window usable, as the steps
    // below need.
    clica(&w, "cmbSortir");
    QCOMPARE(valor(p.c(), "SELECT Perfil FROM Usuaris WHERE CodiUsuari = ?", "ADMIN"), "ADMIN");

    p.dialegs.neteja();
    QVERIFY(posa(&w, "CodiUsuari", "ADMIN"));
    // No answer is queued: the refusal comes in place of the question whether to delete.
    clica(&w, "cmbBorrar");
    QCOMPARE(p.dialegs.texts(), QStringList{"No se puede borrar el usuario ADMIN"});
    QCOMPARE(valor(p.c(), "SELECT COUNT(*) FROM Usuaris WHERE CodiUsuari = ?", "ADMIN"), "1");
}

void AccessosTest::readOnlyUserCannotAdd()
{
    // The second letter, the right over users, is the only L, so the buttons are off because of
    // that right alone.
    ProvaMarc p("ELEEEEEEEEEEE");
    frmDefUsuaris w(p.sessio);
    QVERIFY(!fill(&w, "cmbAfegir")->isEnabled());
    QVERIFY(!fill(&w, "cmbBorrar")->isEnabled());
    QVERIFY(fill<QLineEdit>(&w, "txtFields_0")->isReadOnly());
}

void AccessosTest::profileSavedAsThirteenLetters()
{
    ProvaMarc p;
    // A row with three letters, one of them a D, stands for rights stored in a shorter form.
    ExecutaSQL(p.c(), "INSERT INTO Perfils VALUES ('ANTIC', 'Antiguo', 'EDE')");
    frmPerfils w(p.sessio);
    QVERIFY(posa(&w, "CodiPerfil", "ANTIC"));
    QCOMPARE(fill<QComboBox>(&w, "comboboxFields_0")->currentText(), "E");
    QCOMPARE(fill<QComboBox>(&w, "comboboxFields_1")->currentText(), "L");
    // A letter that is missing from the row shows as L, so absent rights never appear as writing.
    QCOMPARE(fill<QComboBox>(&w, "comboboxFields_12")->currentText(), "L");
    // Saving without touching anything rewrites the short form as thirteen letters.
    clica(&w, "cmbModificar");
    clica(&w, "cmbGravar");
    QCOMPARE(valor(p.c(), "SELECT Accessos FROM Perfils WHERE CodiPerfil = ?", "ANTIC"),
             "ELELLLLLLLLLL");

    clica(&w, "cmbAfegir");
    escriu(&w, "txtFields_0", "cons");
    // A new profile starts with L everywhere. Setting combo 3 changes the fourth letter, which
    // gives LLLE followed by nine L.
    fill<QComboBox>(&w, "comboboxFields_3")->setCurrentText("E");
    clica(&w, "cmbGravar");
    QCOMPARE(valor(p.c(), "SELECT Accessos FROM Perfils WHERE CodiPerfil = ?", "CONS"),
             "LLLELLLLLLLLL");
    QVERIFY(p.dialegs.missatges.isEmpty());
}

void AccessosTest::profileDeleteRules()
{
    ProvaMarc p;
    Connexio& c = p.c();
    ExecutaSQL(c, "INSERT INTO Perfils VALUES ('CONS', 'Consulta', 'LLLLLLLLLLLLL')");
    ExecutaSQL(c, "INSERT INTO Perfils VALUES ('LLIURE', 'Libre', 'LLLLLLLLLLLLL')");
    // This user is what makes CONS a held profile; LLIURE has none and can be deleted.
    ExecutaSQL(c, "INSERT INTO Usuaris (CodiUsuari, Perfil) VALUES ('ANNA', 'CONS')");
    frmPerfils w(p.sessio);
    for (const char* codi : {"ADMIN", "CONS"}) {
        QVERIFY(posa(&w, "CodiPerfil", codi));
        clica(&w, "cmbBorrar");
        QCOMPARE(w.findChild<RowSet*>()->valor("CodiPerfil").toString(), codi); // it stays shown
    }
    QCOMPARE(p.dialegs.texts(),
             QStringList({"No se puede borrar el perfil ADMIN",
                          "No se puede borrar el perfil porque tiene usuarios asociados"}));

    // The code of a profile that users hold stays.
    p.dialegs.neteja();
    QVERIFY(posa(&w, "CodiPerfil", "CONS"));
    clica(&w, "cmbModificar");
    escriu(&w, "txtFields_0", "OTRO");
    clica(&w, "cmbGravar");
    QCOMPARE(
        p.dialegs.texts(),
        QStringList{"No se puede cambiar el código del perfil porque tiene usuarios asociados"});
    // The refused rename leaves the window editing, so the edit is dropped before moving to
    // another row.
    clica(&w, "cmbSortir");

    p.dialegs.neteja();
    QVERIFY(posa(&w, "CodiPerfil", "LLIURE"));
    // Queued before the click, because the question is answered while the click is being handled.
    p.dialegs.respostes << Dialegs::Si;
    clica(&w, "cmbBorrar");
    QCOMPARE(valor(c, "SELECT COUNT(*) FROM Perfils WHERE CodiPerfil = ?", "LLIURE"), "0");
    // After the delete the window settles on a row that still exists.
    QCOMPARE(w.findChild<RowSet*>()->valor("CodiPerfil").toString(), "ADMIN");
}

// Users that cannot be read are not taken for none: the profile is neither
// deleted nor renamed, and the user is told the engine's words.
void AccessosTest::unreadableUsersKeepTheProfile()
{
    ProvaMarc p;
    Connexio& c = p.c();
    ExecutaSQL(c, "INSERT INTO Perfils VALUES ('LLIURE', 'Libre', 'LLLLLLLLLLLLL')");
    frmPerfils w(p.sessio);
    // Reading fails only once the window is open, so the errors come from the checks made when
    // deleting and saving.
    TallaLectura(c, "Usuaris");
    QVERIFY(posa(&w, "CodiPerfil", "LLIURE"));
    clica(&w, "cmbBorrar");
    QVERIFY(posa(&w, "CodiPerfil", "LLIURE"));
    clica(&w, "cmbModificar");
    escriu(&w, "txtFields_0", "OTRO");
    clica(&w, "cmbGravar");
    // One message for the delete and one for the rename; a question to confirm the delete would
    // add another.
    QCOMPARE(p.dialegs.missatges.size(), 2);
    for (const ScriptedDialegs::Missatge& m : p.dialegs.missatges) {
        QCOMPARE(m.icona, Dialegs::Icona::Error);
        QVERIFY(!m.text.trimmed().isEmpty());
    }
    // Found under its old code, so this one count rules out both the delete and the rename.
    QCOMPARE(valor(c, "SELECT COUNT(*) FROM Perfils WHERE CodiPerfil = ?", "LLIURE"), "1");
    clica(&w, "cmbSortir");
}

// The users window lists the profiles to choose from: a list it cannot read is
// told, not shown empty.
void AccessosTest::unreadableProfilesAreTold()
{
    ProvaMarc p;
    // Set before the window is built, because the list of profiles is read while it opens.
    TallaLecturaA(p.sessio.connexio(), "Perfils", "1 = 1", "Perfils: lectura fallida");
    frmDefUsuaris w(p.sessio);
    comprovaFallidaTaula(p.dialegs, "Perfils");
}
