/*
 * Checks how AcceptaConfiguracio takes the entries of the settings window, tries the connection
 * when it has to, and saves the result, and how frmConfig shows and hides its groups. A test
 * prepares a session, a temporary configuration and a test keyring, and queues its answers before
 * the call, in the order the questions will come. Afterwards it compares the texts shown with what
 * reached the configuration, the session, the keyring or the ODBC lists. Some tests need a
 * PostgreSQL server and are skipped with the file engine.
 */
#include "ConfigAccesTest.h"

#include "ProvaInici.h"
#include "app/ConfigAcces.h"
#include "app/Odbc.h"
#include "app/frmConfig.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Begins with a line break because it follows another message in the same dialog, so it is
// compared with endsWith.
const QString NoAbre =
    "\nNo se puede abrir la base de datos.\n¿Seguro que quiere guardar esta configuración?";
const QString Reinicia = "Los cambios no se activarán hasta que reinicie el programa";
const QString PreguntaODBC = "¿Desea crear ahora el origen ODBC para estos datos?";

// The session as the start-up leaves it, connected through these settings.
void connectada(Sessio& s, const ParametresConnexio& p, const QString& cami)
{
    // If the database does not open, ConnexioBD keeps what it had and the test goes on without a
    // new connection.
    if (auto oberta = Connexio::obre(p)) s.ConnexioBD = std::move(oberta.value());
    // A server database has no file of its own, so the path given by the caller stands in for it.
    s.NomMDB = p.motor == Motor::PostgreSQL ? cami : p.fitxer;
    s.config.BaseDeDades = p.motor == Motor::PostgreSQL ? "PostgreSQL" : "SQLite";
    s.config.Servidor = p.servidor;
    s.config.NomDades = p.nomDades;
    s.config.Usuari = p.usuari;
    s.config.AutenticacioWindows = p.autenticacioServidor;
}

} // namespace

void ConfigAccesTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
    CarpetaODBC();
}

void ConfigAccesTest::init()
{
    // Qt Test runs init() before each test function and each data row, so a data source created by
    // one test is not found by the next.
    BuidaOrigensODBC();
}

void ConfigAccesTest::unchangedIsSavedWithoutTest()
{
    BaseDadesProva db;
    ConfiguracioProva config;
    ServeisProva s;
    ClauerProva clauer;
    // The session is already connected with the very settings entered below. That is why no
    // question or restart notice is expected, though the values are still written.
    connectada(s.sessio, db.parametres(), config.cami("Dovrel.db"));
    QVERIFY(AcceptaConfiguracio(s.sessio, clauer, entrades(db.parametres(), s.sessio.NomMDB)));
    QVERIFY(s.dialegs.missatges.isEmpty());
    QCOMPARE(config.valor("NomMDB").toString(), s.sessio.NomMDB);
    QCOMPARE(config.valor("BaseDeDades").toString(), s.sessio.config.BaseDeDades);
    // The flag is saved as the text "1" or "0".
    QCOMPARE(config.valor("AutenticacioWindows").toString(),
             db.parametres().autenticacioServidor ? "1" : "0");
    QVERIFY(!config.valor("Password").isValid());
}

void ConfigAccesTest::differentPasswordsRefused()
{
    ConfiguracioProva config;
    ServeisProva s;
    ClauerProva clauer;
    EntradesConfig e;
    e.tipus = 1;
    e.autenticacioServidor = true; // the group is hidden, the check still holds
    e.PasswordServidor = "a";
    e.PasswordServidor2 = "b";
    QVERIFY(!AcceptaConfiguracio(s.sessio, clauer, e));
    QCOMPARE(s.dialegs.texts(), QStringList{"Contraseñas de servidor distintas"});
    // No BaseDeDades in the configuration means the refusal came before that value was written.
    QVERIFY(!config.valor("BaseDeDades").isValid());
}

void ConfigAccesTest::missingFileAsked()
{
    ConfiguracioProva config;
    ServeisProva s;
    ClauerProva clauer;
    EntradesConfig e;
    // tipus keeps its default here, and with it the path in Cami is looked up on disk.
    e.Cami = config.cami("cap.db");
    s.dialegs.respostes.enqueue(Dialegs::No);
    QVERIFY(!AcceptaConfiguracio(s.sessio, clauer, e));
    QCOMPARE(s.dialegs.texts(),
             QStringList{"La base de datos especificada no existe.\n¿Seguro que quiere seguir?"});
    // No is the preselected button, so pressing Enter without reading does not go on with a
    // missing file.
    QCOMPARE(s.dialegs.missatges.first().perDefecte, Dialegs::No);
}

void ConfigAccesTest::failedTestPutsSettingsBack()
{
    BaseDadesProva db;
    ConfiguracioProva config;
    ServeisProva s;
    ClauerProva clauer;
    connectada(s.sessio, db.parametres(), config.cami("Dovrel.db"));
    // Copied before the call, as the comparison below needs the values the session had before the
    // new settings were tried.
    const DadesConfiguracio abans = s.sessio.config;
    const QString nomMDB = s.sessio.NomMDB;
    EntradesConfig e;
    e.Cami = config.cami("cap.db");
    // Si goes on although the file is missing; No then declines to save once the database has
    // failed to open.
    s.dialegs.respostes << Dialegs::Si << Dialegs::No;
    QVERIFY(!AcceptaConfiguracio(s.sessio, clauer, e));
    QCOMPARE(s.dialegs.missatges.size(), 2);
    QVERIFY(s.dialegs.missatges.last().text.endsWith(NoAbre));
    QCOMPARE(s.sessio.config.BaseDeDades, abans.BaseDeDades);
    QCOMPARE(s.sessio.config.NomDades, abans.NomDades);
    QCOMPARE(s.sessio.NomMDB, nomMDB);
    QVERIFY(!config.valor("NomMDB").isValid());
}

void ConfigAccesTest::changedConnectionTested()
{
    BaseDadesProva db;
    ConfiguracioProva config;
    ServeisProva s;
    ClauerProva clauer;
    // Unlike the unchanged case, the session has no open connection, so the settings count as new:
    // they are tried, and the restart notice follows.
    s.sessio.NomMDB = config.cami("abans.db");
    const bool servidor = db.parametres().motor == Motor::PostgreSQL;
    // The ODBC question comes only with a server. An answer queued for the file engine would never
    // be used.
    if (servidor) s.dialegs.respostes.enqueue(Dialegs::No);
    QVERIFY(AcceptaConfiguracio(s.sessio, clauer, entrades(db.parametres(), s.sessio.NomMDB)));
    QStringList esperats{Reinicia};
    if (servidor) esperats << PreguntaODBC;
    QCOMPARE(s.dialegs.texts(), esperats);
    QCOMPARE(config.valor("BaseDeDades").toString(), servidor ? "PostgreSQL" : "SQLite");
    QCOMPARE(config.valor("NomDades").toString(), db.parametres().nomDades);
    QVERIFY(!ExisteixOrigenODBC(true, "dovrel"));
}

// An ordinary user, who may not write the system's list of data sources,
// gets one of his own, and is told where it is.
void ConfigAccesTest::odbcSourceOfTheUser()
{
    if (BaseDadesProva::motor() != Motor::PostgreSQL) QSKIP("a server database only");
    BaseDadesProva db;
    ConfiguracioProva config;
    ServeisProva s;
    ClauerProva clauer;
    const QString sistema = QDir(CarpetaODBC()).filePath("odbc.ini");
    // The file has to go first, because mkpath cannot create a directory where a file of that name
    // exists.
    QFile::remove(sistema);
    // A directory named odbc.ini cannot be opened for writing as a file, even by an administrator,
    // so the system's list is out of reach whoever runs the test.
    QVERIFY(QDir().mkpath(sistema));
    s.sessio.NomMDB = config.cami("abans.db");
    s.dialegs.respostes.enqueue(Dialegs::Si);
    QVERIFY(AcceptaConfiguracio(s.sessio, clauer, entrades(db.parametres(), s.sessio.NomMDB)));
    QCOMPARE(s.dialegs.texts(),
             QStringList({Reinicia, PreguntaODBC,
                          "El origen ODBC se ha creado solo para este usuario, en " +
                              QDir(CarpetaODBC()).filePath("usuari/odbc.ini") +
                              ": la lista de orígenes del sistema no se puede modificar sin "
                              "permisos de administrador."}));
    QCOMPARE(s.dialegs.missatges.last().icona, Dialegs::Icona::Informacio);
    // The first argument picks the list: false for the user's own, true for the system's.
    QVERIFY(ExisteixOrigenODBC(false, "dovrel"));
}

void ConfigAccesTest::missingServerDatabaseCreated()
{
    if (BaseDadesProva::motor() != Motor::PostgreSQL) QSKIP("a server database only");
    BaseDadesProva db;
    ConfiguracioProva config;
    ServeisProva s;
    ClauerProva clauer;
    ParametresConnexio nova = db.parametres();
    // With the suffix, the name is that of a database the server does not have yet, which leads to
    // the offer to create it.
    nova.nomDades += "_nova";
    // The first Si creates the database and the second the ODBC source. The ADMIN password is
    // asked for twice, hence two equal entries.
    s.dialegs.respostes << Dialegs::Si << Dialegs::Si;
    s.dialegs.entrades << QString("clau") << QString("clau");
    QVERIFY(AcceptaConfiguracio(s.sessio, clauer, entrades(nova, config.cami("Dovrel.db"))));
    QCOMPARE(s.dialegs.texts(),
             QStringList({"¿Quiere crear la base de datos?",
                          "Contraseña del usuario ADMIN de la nueva base de datos:",
                          "Repita la contraseña del usuario ADMIN:", "Base de datos creada",
                          Reinicia, PreguntaODBC}));
    auto creada = Connexio::obre(nova);
    QVERIFY(creada);
    // Opening the database is not enough: it must already hold the ADMIN user with the ADMIN
    // profile, or nobody could log in to it.
    QCOMPARE(ValorProva(*creada.value(), "SELECT Perfil FROM Usuaris WHERE CodiUsuari = 'ADMIN'")
                 .toString(),
             "ADMIN");
    creada.value().reset();
    QVERIFY(ExisteixOrigenODBC(true, "dovrel"));
    // Dropped from the connection to db, since PostgreSQL refuses to drop the database a session
    // is connected to. FORCE ends any session still open on it.
    ExecutaSQL(db.connexio(), "DROP DATABASE " + nova.nomDades + " WITH (FORCE)");
}

void ConfigAccesTest::serverPasswordGoesToKeyring_data()
{
    QTest::addColumn<bool>("keyring");
    QTest::newRow("kept in the keyring") << true;
    QTest::newRow("no keyring") << false;
}

void ConfigAccesTest::serverPasswordGoesToKeyring()
{
    QFETCH(bool, keyring);
    BaseDadesProva db;
    ConfiguracioProva config;
    ServeisProva s;
    ClauerProva clauer;
    clauer.disponible = keyring;
    // Opened from the menu, with the program's connection open: unchanged
    // settings are not tried.
    s.sessio.ConnexioBD = db.altra();
    s.sessio.config.BaseDeDades = "PostgreSQL";
    s.sessio.config.Servidor = "db";
    s.sessio.config.Usuari = "u";
    s.sessio.config.Password = "abans";
    // These entries repeat the session's settings, password included.
    EntradesConfig e;
    e.tipus = 1;
    e.Servidor = "db";
    e.Usuari = "u";
    e.PasswordServidor = e.PasswordServidor2 = "abans";
    QVERIFY(AcceptaConfiguracio(s.sessio, clauer, e));
    // The secret is filed under user and server: "u" and "db" give "u@db". Without a keyring
    // nothing is kept and one message is shown, but the settings are still accepted.
    QCOMPARE(clauer.secrets.value("u@db"), keyring ? "abans" : "");
    QCOMPARE(s.dialegs.missatges.size(), keyring ? 0 : 1);
    // Holds for both rows: the password does not fall back to the configuration when there is no
    // keyring.
    QVERIFY(!config.valor("Password").isValid());
}

void ConfigAccesTest::windowShowsGroupsByChoice()
{
    ConfiguracioProva config;
    ServeisProva s;
    ClauerProva clauer;
    // Not one of the engines on offer, so the window opens on SQLite.
    s.sessio.config.BaseDeDades = "sql server";
    s.sessio.config.AutenticacioWindows = true;
    frmConfig w(s.sessio, clauer);
    QCOMPARE(w.windowTitle(), "Configuración restringida");
    auto* tipus = w.findChild<QComboBox*>("Tipus");
    QCOMPARE(tipus->currentText(), "SQLite");
    // The window is never shown, so isVisible() would be false for every widget. isHidden() tells
    // whether this one was hidden on purpose.
    QVERIFY(w.findChild<QWidget*>("frameSQL")->isHidden());
    tipus->setCurrentIndex(1);
    QVERIFY(!w.findChild<QWidget*>("frameSQL")->isHidden());
    // AutenticacioWindows is true, so user and password are not needed until the other option is
    // clicked.
    QVERIFY(w.findChild<QWidget*>("frameUsuari")->isHidden());
    w.findChild<QRadioButton*>("optUserName_1")->click();
    QVERIFY(!w.findChild<QWidget*>("frameUsuari")->isHidden());
    // Only the first password box gets text. The second stays empty, and that difference is what
    // stops cmbAcceptar.
    QTest::keyClicks(w.findChild<QWidget*>("PasswordServidor"), "x");
    QTest::mouseClick(w.findChild<QPushButton*>("cmbAcceptar"), Qt::LeftButton);
    QCOMPARE(s.dialegs.texts(), QStringList{"Contraseñas de servidor distintas"});
}

// The file's path and the reports program's ("Ruta MDB", "Ruta Access")
// mean something only for the file engine: the server's rows take their place.
void ConfigAccesTest::fileRowsOnlyForTheFileEngine()
{
    ConfiguracioProva config;
    ServeisProva s;
    ClauerProva clauer;
    frmConfig w(s.sessio, clauer);
    auto* tipus = w.findChild<QComboBox*>("Tipus");
    const QStringList files = {"Label7",  "Cami",       "cmdNomMDB",
                               "Label22", "CamiAccess", "cmdCamiAccess"};
    // The server comes first and the file engine second, so the rows must come back after being
    // hidden.
    for (const int motor : {1, 0}) {
        tipus->setCurrentIndex(motor);
        for (const QString& nom : files)
            QVERIFY2(w.findChild<QWidget*>(nom)->isVisibleTo(&w) == (motor == 0),
                     qPrintable(tipus->currentText() + ": " + nom));
    }
}

void ConfigAccesTest::menuNeedsWriteRight()
{
    ServeisProva s;
    // The letter next to the last is L where the rest are E, and that is enough for the menu entry
    // to answer with the message alone.
    s.sessio.AccessosPerfil = "EEEEEEEEEEELE";
    ObreConfiguracioDesDelMenu(s.sessio, nullptr);
    QCOMPARE(s.dialegs.texts(), QStringList{"No tiene permiso para modificar estos datos"});
}
