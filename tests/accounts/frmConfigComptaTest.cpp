/*
 * Tests the accounting settings from the window down to the ODBC link. The window tests prepare
 * Configuracio and the keyring first, because the window starts from what they hold, then type
 * into its boxes, press Gravar and compare the dialogs shown, the server openings tried and what
 * was stored where. A fake server stands behind the window, so reachability is set by a flag. The
 * ODBC tests leave the window out: they check the connection string as text, then use the
 * PostgreSQL test server named by the DOVREL_PG variables, and are skipped when the program's own
 * engine is another.
 */
#include "frmConfigComptaTest.h"

#include "../app/ProvaInici.h"
#include "FallesProva.h"
#include "ProvaComptes.h"
#include "accounts/ConfigCompta.h"
#include "accounts/ConfigComptaDialegs.h"
#include "accounts/TraspasComptable.h"
#include "accounts/frmConfigCompta.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

// Lets QTest::addColumn and QFETCH carry the whole struct as one column in odbcConnection.
Q_DECLARE_METATYPE(DadesComptabilitat)

namespace {

// Equality of QString does not tell null from empty, so a comparison with QString() passes both
// for a key without a row and for one stored empty. A single blank still differs, which
// blankCompanyCodeReadBack relies on.
QString parametre(ProvaSessio& p, const QString& nom)
{
    return p.valor("SELECT Valor FROM Configuracio WHERE Parametre = ?", {nom}).toString();
}

// The failed connection's own words come first and the question follows on new lines, all in one
// dialog. save() also uses this text to recognise the rows in which the question was asked.
const QString Pregunta = "08001 Servidor inaccesible\nNo se puede abrir la base de datos.\n"
                         "¿Seguro que quiere guardar esta configuración?";
const QString Desat = "Informació registrada correctamente";

} // namespace

void frmConfigComptaTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// Without a key the defaults, the data folder for the transfer files; the
// program chosen decides which frame shows.
void frmConfigComptaTest::defaultsShown()
{
    ProvaSessio p;
    // Set before the window is built, since the folder box, number 6, takes its default from the
    // session.
    p.sessio.CamiDades = "/srv/dovrel";
    // A stored row would take the place of the default under test.
    p.executa("DELETE FROM Configuracio WHERE Parametre LIKE 'Compta%'");
    ClauerProva clauer;
    ServidorComptable servidor;
    frmConfigCompta w(p.sessio, clauer, FabricaFalsa(servidor));
    // isVisible() is true only when the parents are visible too, so the frame checks below need
    // the window shown.
    w.show();
    QCOMPARE(w.findChild<QComboBox*>("comboFields_0")->currentText(), "Personalizado 1");
    QCOMPARE(w.findChild<QComboBox*>("comboFields_1")->currentText(), "8");
    QStringList caixes;
    // The nine boxes are gathered into one list so that a failure names the index that differs: 1
    // is the database, 6 the folder, 7 and 8 both start as "8".
    for (int i = 0; i < 9; ++i)
        caixes << textDe(w, QString("txtCompta_%1").arg(i));
    QCOMPARE(caixes, (QStringList{"", "Mirvalda", "", "", "", "", "/srv/dovrel", "8", "8"}));
    QVERIFY(w.findChild<QGroupBox*>("frameVesk")->isVisible());
    QVERIFY(!w.findChild<QGroupBox*>("frameCarpeta")->isVisible());
    // Changing the choice must swap the frames at once, without a save.
    w.findChild<QComboBox*>("comboFields_0")->setCurrentText("ContaPlus");
    QVERIFY(!w.findChild<QGroupBox*>("frameVesk")->isVisible());
    QVERIFY(w.findChild<QGroupBox*>("frameCarpeta")->isVisible());
}

void frmConfigComptaTest::save_data()
{
    QTest::addColumn<QString>("accessos");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QStringList>("contrasenyes"); // typed, confirmation
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<bool>("falla");             // the server cannot be reached
    QTest::addColumn<Dialegs::Boto>("resposta"); // to the question
    QTest::addColumn<QStringList>("missatges");
    QTest::addColumn<QString>("provada"); // the password the test tried; null: none tried
    QTest::addColumn<QString>("desada");  // the keyring's afterwards; null: nothing saved
    // One letter for each of the thirteen access rights, E for writing and L for reading.
    const QString tots(13, 'E');
    const QStringList noves{"nova", "nova"};
    QTest::newRow("reachable, new password") << tots << "Personalizado 1" << noves << "ABC" << false
                                             << Dialegs::Cap << QStringList{Desat} << "nova"
                                             << "nova";
    // With both boxes empty the connection is tried with the keyring's "vella", which save() puts
    // there, and the keyring still holds it afterwards.
    QTest::newRow("empty boxes keep the stored one")
        << tots << "Personalizado 1" << QStringList{"", ""} << "ABC" << false << Dialegs::Cap
        << QStringList{Desat} << "vella"
        << "vella";
    QTest::newRow("unreachable, Yes") << tots << "Personalizado 1" << noves << "ABC" << true
                                      << Dialegs::Si << QStringList{Pregunta, Desat} << "nova"
                                      << "nova";
    // The connection was tried with the new password, but the answer No stops the save before
    // anything is written, so the success message is missing as well.
    QTest::newRow("unreachable, No") << tots << "Personalizado 1" << noves << "ABC" << true
                                     << Dialegs::No << QStringList{Pregunta} << "nova" << QString();
    // The server is set to fail and still no question appears, because this program has no server
    // to open. The password typed is saved all the same.
    QTest::newRow("ContaPlus tries nothing")
        << tots << "ContaPlus" << noves << "ABC" << true << Dialegs::Cap << QStringList{Desat}
        << QString() << "nova";
    // A mismatch is found before any connection, hence no password tried.
    QTest::newRow("confirmation differs")
        << tots << "Personalizado 1" << QStringList{"nova", "nove"} << "ABC" << false
        << Dialegs::Cap << QStringList{"Contraseñas de servidor distintas"} << QString()
        << QString();
    QTest::newRow("company code of 11")
        << tots << "Personalizado 1" << noves << "ABCDEFGHIJK" << false << Dialegs::Cap
        << QStringList{"El código de empresa no puede tener más de 10 caracteres"} << QString()
        << QString();
    // Eleven characters are typed, but the trailing blank does not count towards the limit of ten.
    // The row in Configuracio is expected to hold the code as typed, blank included.
    QTest::newRow("company code of ten and a blank")
        << tots << "Personalizado 1" << noves << "ABCDEFGHIJ " << false << Dialegs::Cap
        << QStringList{Desat} << "nova"
        << "nova";
    // The only L is the twelfth letter, the right this window asks for. Gravar is disabled, so
    // pressing it produces no message and changes nothing.
    QTest::newRow("read only") << "EEEEEEEEEEELE"
                               << "Personalizado 1" << noves << "ABC" << false << Dialegs::Cap
                               << QStringList{} << QString() << QString();
}

// What is kept, and where: every key in Configuracio but the password, which
// goes to the keyring; an old password row goes at the first save.
void frmConfigComptaTest::save()
{
    QFETCH(QString, accessos);
    QFETCH(QString, programa);
    QFETCH(QStringList, contrasenyes);
    QFETCH(QString, empresa);
    QFETCH(bool, falla);
    QFETCH(Dialegs::Boto, resposta);
    QFETCH(QStringList, missatges);
    QFETCH(QString, provada);
    QFETCH(QString, desada);
    ProvaSessio p(accessos);
    p.executa("DELETE FROM Configuracio WHERE Parametre LIKE 'Compta%'");
    // The old row and the keyring get different values, "antiga" and "vella", so the checks can
    // tell which of the two was read, replaced or deleted.
    p.executa("INSERT INTO Configuracio (Parametre, Valor) VALUES ('ComptaPass', 'antiga')");
    ClauerProva clauer;
    clauer.secrets.insert("ComptaPass", "vella");
    ServidorComptable servidor;
    servidor.falla = falla;
    frmConfigCompta w(p.sessio, clauer, FabricaFalsa(servidor));
    w.show();
    // Checked before any typing: the button depends on the access rights, not on what the boxes
    // hold.
    QCOMPARE(activat(w, "Gravar"), accessos == QString(13, 'E'));
    w.findChild<QComboBox*>("comboFields_0")->setCurrentText(programa);
    w.findChild<QComboBox*>("comboFields_1")->setCurrentText("10");
    escriuA(w, "txtCompta_0", "sqlcompta");
    escriuA(w, "txtCompta_2", "dovrel");
    escriuA(w, "txtCompta_3", contrasenyes[0]);
    escriuA(w, "txtCompta_4", contrasenyes[1]);
    escriuA(w, "txtCompta_5", empresa);
    escriuA(w, "txtCompta_7", "62300000");
    // Cap marks a row that expects no question, so no answer is queued for it.
    if (resposta != Dialegs::Cap) p.dialegs.respostes << resposta;
    prem(w, "Gravar");
    QCOMPARE(p.dialegs.texts(), missatges);
    // Null, not empty, means that no connection was expected; an empty string would mean one tried
    // without a password.
    if (!provada.isNull()) {
        QCOMPARE(servidor.obertures.size(), 1);
        QCOMPARE(servidor.obertures[0].contrasenya, provada);
        QCOMPARE(servidor.obertures[0].servidor, "sqlcompta");
        // Box 1 is never typed into, so the name passed to the server is the default one.
        QCOMPARE(servidor.obertures[0].baseDades, "Mirvalda");
    } else {
        QVERIFY(servidor.obertures.isEmpty());
    }
    // The question must propose No, so that accepting it without reading does not keep settings
    // that failed to connect.
    if (!missatges.isEmpty() && missatges[0] == Pregunta)
        QCOMPARE(p.dialegs.missatges[0].perDefecte, Dialegs::No);
    // A null desada stands for a save that did not happen. Every check below then expects the
    // state from before: "vella" in the keyring, "antiga" in the old row and no other key written.
    const bool desat = !desada.isNull();
    QCOMPARE(clauer.secrets.value("ComptaPass"), desat ? desada : "vella");
    QCOMPARE(parametre(p, "ComptaPass"), desat ? QString() : "antiga");
    QCOMPARE(parametre(p, "ComptaDigits"), desat ? "10" : QString());
    QCOMPARE(parametre(p, "ComptaPrograma"), desat ? programa : QString());
    QCOMPARE(parametre(p, "ComptaEmpresa"), desat ? empresa : QString());
    QCOMPARE(parametre(p, "ComptaCComis"), desat ? "62300000" : QString());
    QCOMPARE(parametre(p, "ComptaBD"), desat ? "Mirvalda" : QString());
}

void frmConfigComptaTest::refusedSaveReachesTheUser_data()
{
    QTest::addColumn<QString>("operacio"); // refused on Configuracio
    QTest::addColumn<QString>("condicio");
    QTest::addColumn<Dialegs::Icona>("icona");
    QTest::addColumn<QString>("empresa"); // afterwards
    // The trigger condition lets the other keys through and refuses the company code alone, which
    // therefore has no row afterwards.
    QTest::newRow("a key") << "INSERT"
                           << "NEW.Parametre = 'ComptaEmpresa'" << Dialegs::Icona::Cap << QString();
    // Here the keys are written and only the removal of the old password row fails. "ABC" is
    // expected to stay, so this failure does not undo the settings already saved.
    QTest::newRow("the old password's delete") << "DELETE"
                                               << "" << Dialegs::Icona::Error << "ABC";
}

// The engine's refusal is shown in its own words, with the icon of the step
// that failed, and the save is not reported as done.
void frmConfigComptaTest::refusedSaveReachesTheUser()
{
    QFETCH(QString, operacio);
    QFETCH(QString, condicio);
    QFETCH(Dialegs::Icona, icona);
    QFETCH(QString, empresa);
    ProvaSessio p;
    p.executa("DELETE FROM Configuracio WHERE Parametre LIKE 'Compta%'");
    // Without this row the delete would have nothing to act on and could not be refused.
    p.executa("INSERT INTO Configuracio (Parametre, Valor) VALUES ('ComptaPass', 'antiga')");
    // Installed after the rows are prepared, since a refusal of DELETE could also stop the cleanup
    // above.
    RefusaEscriptura(p.c(), "Configuracio", operacio, condicio, "configuracio bloquejada");
    ClauerProva clauer;
    ServidorComptable servidor;
    frmConfigCompta w(p.sessio, clauer, FabricaFalsa(servidor));
    w.show();
    // ContaPlus opens no connection, so the one message left to expect is the engine's refusal.
    w.findChild<QComboBox*>("comboFields_0")->setCurrentText("ContaPlus");
    escriuA(w, "txtCompta_5", "ABC");
    prem(w, "Gravar");
    // Exactly one message: a success notice after the refusal would make two.
    QCOMPARE(p.dialegs.missatges.size(), 1);
    QVERIFY(p.dialegs.missatges[0].text.contains("configuracio bloquejada"));
    QCOMPARE(p.dialegs.missatges[0].icona, icona);
    QCOMPARE(parametre(p, "ComptaEmpresa"), empresa);
}

// Settings that cannot be read are not shown as the defaults, nor saved over.
void frmConfigComptaTest::unreadableSettingsAreTold()
{
    ProvaSessio p;
    // Reading must fail before the window is built, because that is when it loads its settings.
    TallaLectura(p.c(), "Configuracio");
    ClauerProva clauer;
    ServidorComptable servidor;
    frmConfigCompta w(p.sessio, clauer, FabricaFalsa(servidor));
    w.show();
    QCOMPARE(p.dialegs.missatges.size(), 1);
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Error);
    // The wording depends on the engine in use, so only its presence is checked.
    QVERIFY(!p.dialegs.missatges[0].text.trimmed().isEmpty());
    QVERIFY(!activat(w, "Gravar"));
}

// A run without the password kept asks for it, naming the user and server;
// a cancelled question tries without one.
void frmConfigComptaTest::passwordAskedWhenMissing()
{
    ProvaSessio p;
    p.executa("DELETE FROM Configuracio WHERE Parametre LIKE 'Compta%'");
    const Result<ConfigCompta> llegida = ConfiguracioCompta(p.c(), {});
    // QVERIFY returns from the test on failure, so the result is dereferenced only when it holds a
    // value.
    QVERIFY(llegida);
    ConfigCompta cfg = *llegida;
    cfg.Servidor = "sqlcompta";
    cfg.Usuari = "dovrel";
    ClauerProva clauer;
    // The answers are taken in order: the first call gets the typed password, the second gets
    // nullopt, which stands for a cancelled dialog.
    p.dialegs.entrades << QString("secreta") << std::nullopt;
    QCOMPARE(DadesConnexioComptabilitat(cfg, clauer, p.dialegs).contrasenya, "secreta");
    // Being asked again shows that the password typed in the first call was not put in the
    // keyring. After a cancel the login goes on with an empty password.
    QCOMPARE(DadesConnexioComptabilitat(cfg, clauer, p.dialegs).contrasenya, QString());
    QCOMPARE(p.dialegs.texts().value(0),
             "Contraseña del usuario dovrel en el servidor de contabilidad sqlcompta:");
    // With a stored password there is no further question, so the count of messages below stays at
    // two.
    clauer.secrets.insert("ComptaPass", "vella");
    QCOMPARE(DadesConnexioComptabilitat(cfg, clauer, p.dialegs).contrasenya, "vella");
    QCOMPARE(p.dialegs.texts().size(), 2);
}

void frmConfigComptaTest::odbcConnection_data()
{
    QTest::addColumn<DadesComptabilitat>("dades");
    QTest::addColumn<QString>("cadena");
    // A password made only of blanks counts as none, and the string has no PWD part at all. The
    // tag of this row also switches on the live part of odbcConnection().
    QTest::newRow("password of blanks left out")
        << DadesComptabilitat{"srv", "Mirvalda", "usu", "  "}
        << "DRIVER=FreeTDS;SERVER=srv;DATABASE=Mirvalda;UID=usu;LANGUAGE=Español";
    // A value with special characters goes between braces, with each closing brace inside it
    // doubled: B}D becomes {B}}D} and " a}b;" becomes { a}}b;}. Without the braces the semicolon
    // would end the password early. The leading blank is part of the password and stays.
    QTest::newRow("braces doubled, password kept as typed")
        << DadesComptabilitat{"srv", "B}D", "usu", " a}b;"}
        << "DRIVER=FreeTDS;SERVER=srv;DATABASE={B}}D};UID=usu;PWD={ a}}b;};LANGUAGE=Español";
    // The text after the colon becomes a PORT part of its own, so SERVER holds the bare host.
    QTest::newRow("a server on another port")
        << DadesComptabilitat{"srv:1533", "Mirvalda", "usu", ""}
        << "DRIVER=FreeTDS;SERVER=srv;PORT=1533;DATABASE=Mirvalda;UID=usu;LANGUAGE=Español";
    // The backslash of an instance name needs neither braces nor doubling, and no PORT is added.
    QTest::newRow("a named instance")
        << DadesComptabilitat{"srv\\COMPTA", "Mirvalda", "usu", ""}
        << "DRIVER=FreeTDS;SERVER=srv\\COMPTA;DATABASE=Mirvalda;UID=usu;LANGUAGE=Español";
}

// The string as the driver reads it, and a real server reached through ODBC
// (the PostgreSQL test server, by its ODBC driver): a database that is there
// opens and commits; one that is not fails with the driver's reason.
void frmConfigComptaTest::odbcConnection()
{
    QFETCH(DadesComptabilitat, dades);
    QFETCH(QString, cadena);
    // An empty ControladorOdbc gives the default driver, the FreeTDS of the expected strings.
    QCOMPARE(CadenaConnexioOdbc({}, dades), cadena);
    // The live part does not use the row's data, so it runs once, for the first row. Renaming that
    // row without changing this text would make the live part drop out silently.
    if (QString(QTest::currentDataTag()) != "password of blanks left out") return;
    ProvaSessio p;
    if (p.c().motor() != Motor::PostgreSQL) QSKIP("the ODBC server is the PostgreSQL one");
    // The port goes in as an extra part of the driver's settings, because the host below is given
    // without one.
    const ControladorOdbc psql{"PostgreSQL Unicode",
                               "PORT=" + qEnvironmentVariable("DOVREL_PG_PORT")};
    const DadesComptabilitat servidor{qEnvironmentVariable("DOVREL_PG_HOST"),
                                      "postgres",
                                      qEnvironmentVariable("DOVREL_PG_USER"),
                                      {}};
    ConnexioComptabilitatOdbc bona(psql);
    const Result<> oberta = bona.obre(servidor);
    if (!oberta) QFAIL(qPrintable(oberta.failure().message()));
    // A commit with nothing written must still succeed on a live connection.
    QVERIFY(bona.confirma().ok());
    ConnexioComptabilitatOdbc dolenta(psql);
    // Host, user and password are those of the connection that just opened, so the failure can
    // only come from the database name.
    const Result<> fallida =
        dolenta.obre({servidor.servidor, "no_hi_es", servidor.usuari, servidor.contrasenya});
    QVERIFY(!fallida.ok());
    QVERIFY(!fallida.failure().text().isEmpty());
}

// A company code saved empty is kept as one blank, and read back empty: the
// stamp's number fills the ten characters.
void frmConfigComptaTest::blankCompanyCodeReadBack()
{
    ProvaSessio p;
    p.executa("DELETE FROM Configuracio WHERE Parametre LIKE 'Compta%'");
    ClauerProva clauer;
    ServidorComptable servidor;
    frmConfigCompta w(p.sessio, clauer, FabricaFalsa(servidor));
    w.show();
    // The box is emptied explicitly, so the test does not rest on its default being empty.
    escriuA(w, "txtCompta_5", "");
    prem(w, "Gravar");
    QCOMPARE(p.dialegs.texts(), QStringList{Desat});
    // The stored blank must match exactly; comparing it with an empty string would fail.
    QCOMPARE(parametre(p, "ComptaEmpresa"), " ");
    const Result<ConfigCompta> cfg = ConfiguracioCompta(p.c(), {});
    QVERIFY(cfg);
    QCOMPARE(cfg->Empresa, QString());
    // The code and the number together take ten characters, with a blank between them. An empty
    // code leaves all ten to the number, 0000000001, while "ABC" leaves seven, as in the stamps of
    // the transfer tests.
    QCOMPARE(SegellTraspas(cfg->Empresa, QDate(2024, 3, 31)), " 0000000001 31/03/24");
}

// No box takes more than its setting's column stores, the folder no more
// than 50 characters.
void frmConfigComptaTest::boxesHoldWhatTheirColumnsStore()
{
    ProvaSessio p;
    ClauerProva clauer;
    ServidorComptable servidor;
    frmConfigCompta w(p.sessio, clauer, FabricaFalsa(servidor));
    w.show();
    // Boxes 3 and 4 are left out: they hold the password and its confirmation, which go to the
    // keyring and not to a column.
    for (int caixa : {0, 1, 2, 5, 6, 7, 8}) {
        const QString nom = QString("txtCompta_%1").arg(caixa);
        // 300 characters exceed both limits, so the length left in the box is the limit itself: 50
        // for the folder and 255 for the others.
        escriuA(w, nom, QString(300, 'x'));
        QCOMPARE(textDe(w, nom).size(), caixa == 6 ? 50 : 255);
    }
}

// The PostgreSQL test server, through its ODBC driver, as the accounting
// server.
DadesComptabilitat servidorOdbc(const QString& servidor)
{
    return {servidor, "postgres", qEnvironmentVariable("DOVREL_PG_USER"), {}};
}

// "host:port" reaches a server on another port, through a real driver.
void frmConfigComptaTest::serverOnAnotherPort()
{
    ProvaSessio p;
    if (p.c().motor() != Motor::PostgreSQL) QSKIP("the ODBC server is the PostgreSQL one");
    // The driver's extra settings are left empty, so the port can only reach the server through
    // the "host:port" text.
    ConnexioComptabilitatOdbc compta({"PostgreSQL Unicode", {}});
    const Result<> oberta = compta.obre(servidorOdbc(qEnvironmentVariable("DOVREL_PG_HOST") + ':' +
                                                     qEnvironmentVariable("DOVREL_PG_PORT")));
    if (!oberta) QFAIL(qPrintable(oberta.failure().message()));
    QVERIFY(compta.confirma().ok());
}

// A connection lost before the end of the run fails its commit.
void frmConfigComptaTest::lostConnectionFailsTheCommit()
{
    ProvaSessio p;
    if (p.c().motor() != Motor::PostgreSQL) QSKIP("the ODBC server is the PostgreSQL one");
    // The process id keeps this name apart from that of another run on the same server, whose
    // session would otherwise be counted and ended too.
    const QString nom = QString("dovrel-perduda-%1").arg(QCoreApplication::applicationPid());
    // ConnSettings makes the PostgreSQL driver run the SET when it connects, which labels the
    // session so the queries below can find it. The braces keep the statement together as one
    // value.
    ConnexioComptabilitatOdbc compta(
        {"PostgreSQL Unicode", "PORT=" + qEnvironmentVariable("DOVREL_PG_PORT") +
                                   ";ConnSettings={SET application_name = '" + nom + "'}"});
    const Result<> oberta = compta.obre(servidorOdbc(qEnvironmentVariable("DOVREL_PG_HOST")));
    if (!oberta) QFAIL(qPrintable(oberta.failure().message()));
    const QString sessions = "SELECT count(*) FROM pg_stat_activity WHERE application_name = ?";
    // Proves that the label reached the server. With no session found, the kill would hit nothing
    // and the wait would end at once.
    QCOMPARE(p.compta(sessions, {nom}), 1);
    // Sent over the program's own connection, so the accounting connection is not told that its
    // session has ended.
    p.executa("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = ?",
              {nom});
    // pg_terminate_backend only sends a signal and returns, so the session may live a little
    // longer. The wait lasts at most 500 rounds of 10 ms, about five seconds.
    for (int i = 0; i < 500 && p.compta(sessions, {nom}) > 0; ++i)
        QTest::qWait(10);
    // This is the first use of the connection since the loss, so the commit itself has to notice
    // it.
    QVERIFY(!compta.confirma().ok());
}
