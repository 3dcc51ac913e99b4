/*
 * Checks codes and passwords against the Usuaris table, first through ComprovaAcces alone and then
 * through the login window. Tests build a database of their own, so the users added by one are not
 * seen by another. Passwords are stored either as a hash or in an older coded form that needs a
 * mask, and the first successful login turns the coded form into a hash. The window tests type and
 * click, then read the scripted dialogs' messages and the session's fields.
 */
#include "ControlAccesTest.h"

#include "FallesProva.h"
#include "ProvaInici.h"
#include "app/ControlAcces.h"
#include "app/frmLogin.h"
#include "platform/Contrasenya.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Adds a user with the ADMIN profile. The password goes in exactly as given, so the caller chooses
// the stored form: a hash, a coded text, or a null QVariant for a user with no password.
void usuari(Connexio& c, const QString& codi, const QVariant& password)
{
    ExecutaSQL(c, "INSERT INTO Usuaris (CodiUsuari, PasswordUsuari, Perfil) VALUES (?, ?, 'ADMIN')",
               {codi, password});
}

// Whether the code and password let the user in; a database that could not
// be read fails the test.
bool entra(Connexio& c, const QString& codi, const QString& password, std::optional<quint8> mascara)
{
    // Two answers are nested here: the Result says whether the table could be read, the optional
    // inside whether the user gets in. qFail only records the failure and does not leave the
    // function, so an unread table still returns false below.
    const Result<std::optional<Acces>> acces = ComprovaAcces(c, codi, password, mascara);
    if (!acces) QTest::qFail(qPrintable(acces.failure().message()), __FILE__, __LINE__);
    return acces && *acces;
}

// Runs inside the initializer of the window in LoginObert, so the session has its connection
// before frmLogin's constructor receives it.
Sessio& sessioSobre(ServeisProva& s, BaseDadesProva& db)
{
    s.sessio.ConnexioBD = db.altra();
    return s.sessio;
}

// The login window over a database of its own, shown.
struct LoginObert {
    // Members are built in this order and destroyed in reverse. The window's initializer uses both
    // db and s, so it must stay last; it is also gone before the session and the database it works
    // on.
    BaseDadesProva db;
    ServeisProva s;
    frmLogin w{sessioSobre(s, db)};
    LoginObert() { w.show(); }
};

// Reads the password column as it is stored, so a test can tell which form a login left behind.
QString stored(Connexio& c, const QString& codi)
{
    return ValorProva(c, "SELECT PasswordUsuari FROM Usuaris WHERE CodiUsuari = ?", {codi})
        .toString();
}

} // namespace

void ControlAccesTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// The test database's ADMIN has the password "admin".
void ControlAccesTest::checksCodeAndPassword_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    // The expected user is the code as stored, not as typed: "admin" must come back as "ADMIN".
    QTest::addColumn<QString>("user"); // empty: refused
    QTest::newRow("right") << "ADMIN"
                           << "admin"
                           << "ADMIN";
    QTest::newRow("code in lower case") << "admin"
                                        << "admin"
                                        << "ADMIN";
    QTest::newRow("code with blanks") << "  ADMIN "
                                      << "admin"
                                      << "ADMIN";
    QTest::newRow("trailing blanks ignored") << "ADMIN"
                                             << "admin  "
                                             << "ADMIN";
    QTest::newRow("leading blank counts") << "ADMIN"
                                          << " admin"
                                          << "";
    QTest::newRow("password case counts") << "ADMIN"
                                          << "ADMIN"
                                          << "";
    QTest::newRow("wrong password") << "ADMIN"
                                    << "nimda"
                                    << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("quote in code") << "o'neil"
                                   << "clau"
                                   << "O'NEIL";
    // Pasted into the statement, this code would make the condition CodiUsuari = 'x' OR '1'='1',
    // true for all rows, and ADMIN's password would then match. As a plain value it names no user.
    QTest::newRow("quote cannot widen") << "x' OR '1'='1"
                                        << "admin"
                                        << "";
}

void ControlAccesTest::checksCodeAndPassword()
{
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QString, user);
    BaseDadesProva db;
    // ADMIN comes with the test database; the row with a quote in its code needs this second user.
    usuari(db.connexio(), "O'NEIL", Contrasenya::hash("clau"));
    const auto acces = ComprovaAcces(db.connexio(), code, password, std::nullopt);
    // Must come before the comparisons, because they dereference the result and QVERIFY2 leaves
    // the test when the read failed.
    QVERIFY2(acces, qPrintable(acces ? QString() : acces.failure().message()));
    QCOMPARE(*acces ? (*acces)->CodiUsuari : QString(), user);
    if (*acces) QCOMPARE((*acces)->AccessosPerfil, QString(13, 'E'));
}

void ControlAccesTest::userWithoutPasswordCannotLogIn()
{
    BaseDadesProva db;
    usuari(db.connexio(), "NOU", QVariant());
    // The mask is given on purpose: an empty text has an empty coded form, so a null password read
    // as empty text would otherwise match the empty password typed here.
    QVERIFY(!entra(db.connexio(), "NOU", "", 0x5A));
}

void ControlAccesTest::oldCodedForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("coded");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks") << "   "
                            << "";
    // Each character is combined with the mask by exclusive or and written as two hex digits: 0x41
    // ^ 0x5A = 0x1B and 0x62 ^ 0x5A = 0x38.
    QTest::newRow("two letters") << "Ab"
                                 << "1B38";
    // The trimmed length, 2, limits the result, but the characters are taken from the untrimmed
    // text: the blank gives 7A, "a" gives 3B, and "b" is left out.
    QTest::newRow("leading blank loses the last") << " ab"
                                                  << "7A3B";
}

void ControlAccesTest::oldCodedForm()
{
    QFETCH(QString, text);
    QFETCH(QString, coded);
    QCOMPARE(CodificaPassword(text, 0x5A), coded);
    // An empty text does not count as a coded form, though it is what blanks are coded to.
    QCOMPARE(EsFormaCodificada(coded), !coded.isEmpty());
}

void ControlAccesTest::oldCodedPasswordBecomesHashAtFirstLogin()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    usuari(c, "VELL", CodificaPassword("clau", 0x5A));
    ConfiguracioProva config;
    // Must be the mask that coded the password above, or the right password would not match its
    // stored form.
    config.posa("MascaraPassword", "0x5A");
    // The order of these tries matters. Without a mask the coded form is refused, and a wrong
    // password is refused even with one. The third try succeeds and rewrites the row, after which
    // the same password enters with no mask at all.
    QVERIFY(!entra(c, "VELL", "clau", std::nullopt));
    QVERIFY(!entra(c, "VELL", "Clau", MascaraPasswordAntic("dovrel")));
    QVERIFY(entra(c, "VELL", "clau", MascaraPasswordAntic("dovrel")));
    QVERIFY(Contrasenya::esHash(stored(c, "VELL")));
    QVERIFY(entra(c, "VELL", "clau", std::nullopt));
}

void ControlAccesTest::loginWindow()
{
    BaseDadesProva db;
    ServeisProva s;
    s.sessio.ConnexioBD = db.altra();
    frmLogin w(s.sessio);
    QCOMPARE(w.windowTitle(), "Control de acceso");
    QCOMPARE(w.findChild<QLabel*>("lblVersion")->text(), "Versión 4.9.0");
    auto* user = w.findChild<QLineEdit*>("txtUserName");
    auto* password = w.findChild<QLineEdit*>("txtPassword");
    auto* ok = w.findChild<QPushButton*>("cmdOK");
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    w.show();
    QTest::keyClicks(user, "admin");
    QTest::keyClicks(password, "wrong");
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(s.dialegs.texts(), QStringList{"Usuario/Password Incorrecto!"});
    QCOMPARE(s.dialegs.missatges.first().icona, Dialegs::Icona::Error);
    // The fields must be empty again, since the next keys are added to what they hold: a password
    // left there would become "wrongadmin".
    QVERIFY(user->text().isEmpty() && password->text().isEmpty());
    QVERIFY(w.isVisible());
    // A refused login must leave no rights in the session; they are filled only by the accepted
    // one below.
    QVERIFY(s.sessio.AccessosPerfil.isEmpty());
    QTest::keyClicks(user, "admin");
    QTest::keyClicks(password, "admin");
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(s.sessio.CodiUsuariActual, "ADMIN");
    QCOMPARE(s.sessio.AccessosPerfil, QString(13, 'E'));
}

// A users' table that cannot be read is told as the engine's error, not as a
// wrong password, and nobody is let in.
void ControlAccesTest::loginTellsAnUnreadableUsersTable()
{
    LoginObert l;
    // Cut after the window is shown, so the failure met is that of the login itself.
    TallaLectura(l.db.connexio(), "Usuaris");
    QTest::keyClicks(l.w.findChild<QLineEdit*>("txtUserName"), "admin");
    QTest::keyClicks(l.w.findChild<QLineEdit*>("txtPassword"), "admin");
    QTest::mouseClick(l.w.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    comprovaFallidaTaula(l.s.dialegs, "Usuaris");
    QVERIFY(l.w.isVisible());
    QVERIFY(l.s.sessio.CodiUsuariActual.isEmpty());
}

// Enter moves from the user's code to the password, and there logs in at
// the first press.
void ControlAccesTest::loginFromTheKeyboard()
{
    LoginObert l;
    frmLogin& w = l.w;
    ServeisProva& s = l.s;
    QApplication::setActiveWindow(&w);
    // focusWidget() gives a widget only while one of the program's windows is active, so the
    // typing below depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const auto escriuIEnter = [](const QString& text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Asked again after Enter, which may have moved the focus. It can be null once the login
        // closes the window, hence the check and the unused result of the last call.
        const QWidget* enfocat = QApplication::focusWidget();
        return enfocat ? enfocat->objectName() : QString();
    };
    QCOMPARE(QApplication::focusWidget()->objectName(), "txtUserName");
    QCOMPARE(escriuIEnter("admin"), "txtPassword");
    // A wrong password is told once, and the code is typed again.
    QCOMPARE(escriuIEnter("wrong"), "txtUserName");
    QCOMPARE(s.dialegs.texts(), QStringList{"Usuario/Password Incorrecto!"});
    QVERIFY(w.isVisible());
    QCOMPARE(escriuIEnter("admin"), "txtPassword");
    escriuIEnter("admin");
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(s.sessio.CodiUsuariActual, "ADMIN");
    // Still the one message from the wrong password, so the accepted login did not also set off a
    // refused one.
    QCOMPARE(s.dialegs.texts().size(), 1);
}
