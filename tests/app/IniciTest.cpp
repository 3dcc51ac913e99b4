#include "IniciTest.h"

#include "PortProva.h"
#include "ProvaInici.h"
#include "ServidorProva.h"
#include "app/Actualitzacio.h"
#include "app/CadenaConnexio.h"
#include "app/ConfigAcces.h"
#include "app/ControlAcces.h"
#include "app/FinestraPrincipal.h"
#include "app/FinestresPrograma.h"
#include "app/FormulariLogin.h"
#include "app/Inici.h"
#include "app/NovaBaseDadesDialegs.h"
#include "app/frmConfig.h"
#include "db/CreaBaseDades.h"
#include "db/SondaServidor.h"
#include "foundation/Registres.h"
#include "foundation/RegistresDialegs.h"
#include "platform/Espera.h"
#include "upgrade/Bloqueig.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMainWindow>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QTimer>
#include <functional>
#include <future>
#include <optional>
#include <thread>

namespace {

class FinestresProva : public FinestresInici {
public:
    void mostraConfig(Sessio& s) override
    {
        mostrades << "frmConfig";
        if (config) config(s);
    }
    void mostraSQL(Sessio&, const QString& nomSQL) override
    {
        mostrades << "frmSQL " + QFileInfo(nomSQL).fileName();
    }
    void mostraLogin(Sessio& s) override
    {
        mostrades << "frmLogin";
        if (login)
            login(s);
        else
            s.AccessosPerfil = QString(13, 'E');
    }
    void mostraPrincipal(Sessio& s) override
    {
        mostrades << "frmMain";
        if (principal) principal(s);
    }
    void mentreEspera(Espera& espera) override
    {
        if (esperant) esperant(espera);
    }
    bool correccions(const ContextActualitzacio&, bool preBuida) override
    {
        mostrades << (preBuida ? "frmSQL fase 1" : "frmSQL fase 3");
        return !fallaFase;
    }
    bool estructura(const ContextActualitzacio&) override
    {
        mostrades << "frmBuida";
        return true;
    }
    bool definicions(const ContextActualitzacio&, bool) override
    {
        mostrades << "frmActualitzarDades";
        return true;
    }

    QStringList mostrades;
    std::function<void(Sessio&)> config, login, principal;
    std::function<void(Espera&)> esperant;
    bool fallaFase = false;
};

// One start of the program against the test database.
struct Arrencada {
    ConfiguracioProva configuracio;
    ServeisProva serveis;
    ClauerProva clauer;
    FinestresProva finestres;
    EntornInici entorn{{},
                       "dovrel",
                       configuracio.cami("programa"),
                       configuracio.cami("dades"),
                       QLocale(QLocale::Spanish, QLocale::Spain),
                       {}};
    Sessio& s = serveis.sessio;

    bool executa()
    {
        QDir().mkpath(entorn.camiPrograma);
        Inici inici(s, clauer, finestres, entorn);
        return inici.executa();
    }
};

// The database a first start is to make: the workstation's default file, or
// on the server a database of its own beside the test's, named with `sufix`.
ParametresConnexio baseDadesNova(const Arrencada& a, const BaseDadesProva& db, const QString& sufix)
{
    ParametresConnexio p;
    p.fitxer = a.configuracio.cami("dades/Dovrel.db");
    if (BaseDadesProva::motor() != Motor::PostgreSQL) return p;
    p = db.parametres();
    p.nomDades += sufix;
    return p;
}

// The login takes ADMIN with the password of a new database, "clau1".
void entraAdmin(Arrencada& a)
{
    a.finestres.login = [](Sessio& s) {
        const auto acces = ComprovaAcces(s.connexio(), "admin", "clau1", std::nullopt);
        if (acces && *acces) s.AccessosPerfil = (*acces)->AccessosPerfil;
    };
}

// The session's settings name the database, as the data-access window leaves them.
void aplica(Sessio& s, const ParametresConnexio& p)
{
    s.config.BaseDeDades = p.motor == Motor::PostgreSQL ? "PostgreSQL" : "SQLite";
    s.NomMDB = p.fitxer;
    s.config.Servidor = p.servidor;
    s.config.NomDades = p.nomDades;
    s.config.Usuari = p.usuari;
    s.config.AutenticacioWindows = p.autenticacioServidor;
}

void posaVersio(Connexio& c, QString versio)
{
    ScriptedDialegs d;
    GravaParametre(c, d, "VersioDovrel", versio);
}

// A program folder that holds the one-shot script.
void posaScript(const QString& camiPrograma)
{
    QDir().mkpath(camiPrograma);
    QFile script(QDir(camiPrograma).filePath("Canvis.SQL"));
    script.open(QIODevice::WriteOnly);
}

const QString PreguntaAcces =
    "Acceso a los datos imposible.\n¿Quiere cambiar la configuración de acceso ahora?";

// Counts the paints a widget gets once `comptant` says so.
class ComptaPintades : public QObject {
public:
    ComptaPintades(QWidget& w, std::function<bool()> comptant)
        : comptant_(std::move(comptant))
    {
        w.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && comptant_()) ++pintades;
        return QObject::eventFilter(watched, event);
    }
    int pintades = 0;

private:
    std::function<bool()> comptant_;
};

// The wait window whose text holds `text`, when one is on the screen.
QProgressDialog* finestraEspera(const QString& text)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* espera = qobject_cast<QProgressDialog*>(w);
            espera && espera->objectName() == "frmEspera" && espera->isVisible() &&
            espera->labelText().contains(text))
            return espera;
    return nullptr;
}

// Presses Cancelar on the wait window whose text holds `text` once the
// window has painted on the screen; `pintada` says whether it did.
class CancelaEspera : public QObject {
public:
    explicit CancelaEspera(QString text)
        : text_(std::move(text))
    {
        connect(&rellotge_, &QTimer::timeout, this, [this] { mira(); });
        rellotge_.start(50);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) pintada = true;
        return QObject::eventFilter(watched, event);
    }
    bool pintada = false;

private:
    void mira()
    {
        QProgressDialog* espera = finestraEspera(text_);
        if (!espera) return;
        if (!pintada) {
            espera->installEventFilter(this);
            espera->update();
            return;
        }
        rellotge_.stop();
        QTest::mouseClick(espera->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    }

    QString text_;
    QTimer rellotge_;
};

// The lock of a default database file's creation, held by another start of
// the workstation until the test lets it go.
struct AltraCreacio {
    QSemaphore presa, deixa;
    std::thread fil;

    explicit AltraCreacio(const QString& fitxer)
    {
        QDir().mkpath(QFileInfo(fitxer).absolutePath());
        fil = std::thread([this, fitxer] {
            QLockFile bloqueig(fitxer + ".nova.lock");
            if (bloqueig.lock()) presa.release();
            deixa.tryAcquire(1, 120000);
        });
    }
    ~AltraCreacio()
    {
        deixa.release();
        fil.join();
    }
    bool ok() { return presa.tryAcquire(1, 30000); }
};

const QString TextCreacio = "termine de crear la base de datos";

} // namespace

void IniciTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void IniciTest::connectionSettings_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("serverAuth");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("motor");
    QTest::addColumn<QString>("passwordUsed");
    QTest::newRow("default file") << "SQLite" << false << "pw" << 0 << "";
    QTest::newRow("other case is the file") << "postgresql" << false << "pw" << 0 << "";
    QTest::newRow("server's own login") << "PostgreSQL" << true << "pw" << 1 << "";
    QTest::newRow("blank password left out") << "PostgreSQL" << false << "   " << 1 << "";
    QTest::newRow("password as typed") << "PostgreSQL" << false << " pw " << 1 << " pw ";
}

void IniciTest::connectionSettings()
{
    QFETCH(QString, engine);
    QFETCH(bool, serverAuth);
    QFETCH(QString, password);
    QFETCH(int, motor);
    QFETCH(QString, passwordUsed);
    DadesConfiguracio d;
    d.BaseDeDades = engine;
    d.AutenticacioWindows = serverAuth;
    d.Usuari = "u";
    d.Password = password;
    d.Servidor = "db:5433";
    d.NomDades = "dovrel";
    const ParametresConnexio p = ConstrueixCadenaConnexio(d, "/dades/Dovrel.db");
    QCOMPARE(int(p.motor), motor);
    QCOMPARE(p.password, passwordUsed);
    if (motor == 0) {
        QCOMPARE(p.fitxer, "/dades/Dovrel.db");
    } else {
        QCOMPARE(p.usuari, "u");
        QCOMPARE(p.nomDades, "dovrel");
    }
}

void IniciTest::switchP_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("configOnly");
    QTest::newRow("/p") << QStringList{"/p"} << true;
    QTest::newRow("/P") << QStringList{"/P"} << false;
    QTest::newRow("inside a word") << QStringList{"x/py"} << true;
    QTest::newRow("among others") << QStringList{"-a", "/p"} << true;
    QTest::newRow("none") << QStringList{} << false;
}

void IniciTest::switchP()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, configOnly);
    QCOMPARE(DemanaNomesConfiguracio(arguments), configOnly);
}

void IniciTest::startsUpToMainWindow()
{
    BaseDadesProva db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    Arrencada a;
    a.configuracio.apunta(db.parametres());
    QVERIFY(a.executa());
    QCOMPARE(a.finestres.mostrades, QStringList({"frmLogin", "frmMain"}));
    QCOMPARE(a.s.VersioBD, "4.9");
    QVERIFY(a.s.ConnexioBD);
    QVERIFY(QFileInfo(QDir(a.s.CamiDades).filePath("DadesCorreu")).isDir());
    QVERIFY(QFileInfo(QDir(a.s.CamiDades).filePath("Documents")).isDir());
    QVERIFY(a.serveis.dialegs.missatges.isEmpty());
    QVERIFY(!a.configuracio.valor("Password").isValid());
}

void IniciTest::regionalCheckComesFirst()
{
    Arrencada a;
    a.entorn.locale = QLocale::c();
    QVERIFY(!a.executa());
    QCOMPARE(a.serveis.dialegs.missatges.size(), 1);
    QVERIFY(a.serveis.dialegs.missatges.first().text.startsWith("El ordenador no está"));
    QVERIFY(!a.configuracio.valor("NomMDB").isValid());
}

void IniciTest::missingVersionRunsUpgradeThenStoresIt()
{
    BaseDadesProva db;
    ExecutaSQL(db.connexio(), "DELETE FROM Configuracio WHERE Parametre = 'VersioDovrel'");
    Arrencada a;
    a.configuracio.apunta(db.parametres());
    a.serveis.dialegs.respostes.enqueue(Dialegs::Si);
    QVERIFY(a.executa());
    const auto& backup = a.serveis.dialegs.missatges.first();
    QVERIFY(backup.text.endsWith("\nHa realizado ya esta copia de seguridad?"));
    QCOMPARE(backup.perDefecte, Dialegs::No);
    QCOMPARE(ParametreProva(db.connexio(), "VersioDovrel", ""), "4.9");
    QFile log(CamiLogActualitzacio(a.s));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), "01/06/2024 10:00:00: Inici actualitzacio\r\n"
                            "01/06/2024 10:00:00: Final actualitzacio\r\n");
    QCOMPARE(a.finestres.mostrades,
             QStringList({"frmSQL fase 1", "frmSQL fase 3", "frmLogin", "frmMain"}));
}

void IniciTest::refusedBackupEnds()
{
    BaseDadesProva db;
    QString old = "4.8";
    ServeisProva altres;
    GravaParametre(db.connexio(), altres.dialegs, "VersioDovrel", old);
    Arrencada a;
    a.configuracio.apunta(db.parametres());
    a.serveis.dialegs.respostes.enqueue(Dialegs::No);
    QVERIFY(!a.executa());
    QVERIFY(a.finestres.mostrades.isEmpty());
    QVERIFY(!a.s.ConnexioBD);
    QCOMPARE(ParametreProva(db.connexio(), "VersioDovrel", ""), "4.8");
}

// The upgrade runs again at the next start: no script, no version stored.
void IniciTest::failedUpgradeKeepsTheOldVersion()
{
    BaseDadesProva db;
    posaVersio(db.connexio(), "4.8");
    Arrencada a;
    a.configuracio.apunta(db.parametres());
    posaScript(a.entorn.camiPrograma);
    a.serveis.dialegs.respostes.enqueue(Dialegs::Si);
    a.finestres.fallaFase = true;
    QVERIFY(!a.executa());
    QCOMPARE(a.finestres.mostrades, QStringList{"frmSQL fase 1"});
    QCOMPARE(ParametreProva(db.connexio(), "VersioDovrel", ""), "4.8");
}

void IniciTest::otherWorkstationUpgrading_data()
{
    QTest::addColumn<bool>("cancela");
    QTest::newRow("for longer than this one waits") << false;
    QTest::newRow("given up") << true;
}

// Another workstation holds the upgrade for longer than this one waits, and
// this one says so; through the wait a window with Cancelar is on the screen
// and paints, and Cancelar ends the start without a word.
void IniciTest::otherWorkstationUpgrading()
{
    QFETCH(bool, cancela);
    BaseDadesProva db;
    posaVersio(db.connexio(), "4.8");
    auto altra = db.altra();
    BloqueigActualitzacio seu(*altra);
    const Result<bool> pres = seu.pren(std::chrono::milliseconds(0));
    QVERIFY(pres && *pres);
    Arrencada a;
    a.configuracio.apunta(db.parametres());
    a.entorn.esperaActualitzacio = cancela ? std::chrono::milliseconds(std::chrono::seconds(30))
                                           : std::chrono::milliseconds(300);
    FinestresPrograma programa(a.clauer);
    a.finestres.esperant = [&programa](Espera& e) { programa.mentreEspera(e); };
    std::optional<CancelaEspera> premCancelar;
    if (cancela) premCancelar.emplace("termine de actualizar la base de datos");
    QVERIFY(!a.executa());
    if (cancela) QVERIFY(premCancelar->pintada);
    QCOMPARE(a.serveis.dialegs.texts(),
             cancela ? QStringList() : QStringList{MissatgeAltreLlocActualitza});
    QVERIFY(a.finestres.mostrades.isEmpty());
    QVERIFY(!finestraEspera({}));
    QCOMPARE(ParametreProva(db.connexio(), "VersioDovrel", ""), "4.8");
}

// A lock that cannot be asked for is a failure with its reason, never taken
// for one that another workstation holds: PostgreSQL answers nothing in a
// transaction that a statement broke, and SQLite's lock file cannot be made
// once the database's folder has gone.
void IniciTest::lockThatCannotBeAskedForFails()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    const bool servidor = db.motor() == Motor::PostgreSQL;
    const QString carpeta = QFileInfo(db.parametres().fitxer).absolutePath();
    const QString apart = carpeta + "-apart";
    BloqueigActualitzacio bloqueig(c);
    Transaccio trencada(c);
    if (servidor)
        QVERIFY(!c.escriu("SELECT * FROM NoSuchTable"));
    else
        QVERIFY(QDir().rename(carpeta, apart));
    const Result<bool> pres = bloqueig.pren(std::chrono::milliseconds(300));
    if (!servidor) QVERIFY(QDir().rename(apart, carpeta));
    QVERIFY(!pres);
    QVERIFY(!bloqueig.pres());
    if (servidor)
        QCOMPARE(pres.failure().code(), "25P02");
    else
        QVERIFY(pres.failure().text().endsWith(
            BloqueigActualitzacio::fitxerBloqueig(db.parametres().fitxer)));
}

// A start that waited for another workstation's upgrade finds the database
// current and goes on without upgrading it again.
void IniciTest::waitsForTheOtherUpgrade()
{
    BaseDadesProva db;
    posaVersio(db.connexio(), "4.8");
    auto altra = db.altra();
    std::optional<BloqueigActualitzacio> seu(std::in_place, *altra);
    const Result<bool> pres = seu->pren(std::chrono::milliseconds(0));
    QVERIFY(pres && *pres);
    QTimer::singleShot(300, [&] {
        posaVersio(*altra, "4.9");
        seu.reset();
    });
    Arrencada a;
    a.configuracio.apunta(db.parametres());
    a.entorn.esperaActualitzacio = std::chrono::seconds(20);
    QVERIFY(a.executa());
    QVERIFY(!seu);
    QCOMPARE(a.finestres.mostrades, QStringList({"frmLogin", "frmMain"}));
    QVERIFY(a.serveis.dialegs.missatges.isEmpty());
}

// Another workstation in the middle of its structure change holds the lock
// and the table the version is stored in; it stores the new version and ends
// only once this start has ended. The start gives up within its wait.
void IniciTest::otherUpgradeHoldingItsTables()
{
    BaseDadesProva db;
    posaVersio(db.connexio(), "4.8");
    std::promise<QString> llest; // why it could not hold them, if so
    QSemaphore acaba;
    std::thread altre([&, p = db.parametres()] {
        auto c = Connexio::obre(p);
        if (!c) return llest.set_value(c.failure().message());
        Connexio& seva = *c.value();
        BloqueigActualitzacio bloqueig(seva);
        const Result<bool> pres = bloqueig.pren(std::chrono::milliseconds(0));
        {
            Transaccio t(seva);
            Result<> fet = pres && *pres ? Result<>() : Failure("sin bloqueo");
            if (fet)
                fet = seva.escriu(seva.motor() == Motor::PostgreSQL
                                      ? "LOCK TABLE Configuracio IN ACCESS EXCLUSIVE MODE"
                                      : "UPDATE Configuracio SET Valor = Valor");
            llest.set_value(fet ? QString() : fet.failure().message());
            // A bound, so that a start that waits on the table is not waited for forever.
            acaba.tryAcquire(1, 30000);
            if (fet)
                fet = seva.escriu("UPDATE Configuracio SET Valor = '4.9' WHERE "
                                  "Parametre = 'VersioDovrel'");
            if (fet) (void)t.confirma();
        }
    });
    const QString error = llest.get_future().get();
    Arrencada a;
    a.configuracio.apunta(db.parametres());
    a.entorn.esperaActualitzacio = std::chrono::milliseconds(300);
    const bool arrencat = error.isEmpty() && a.executa();
    acaba.release();
    altre.join();
    QCOMPARE(error, QString());
    QVERIFY(!arrencat);
    QCOMPARE(a.serveis.dialegs.texts(), QStringList{MissatgeAltreLlocActualitza});
    QVERIFY(a.finestres.mostrades.isEmpty());
}

void IniciTest::connectionLoopAnsweredNo()
{
    Arrencada a;
    a.configuracio.posa("NomMDB", a.configuracio.cami("enlloc/Dovrel.db"));
    a.serveis.dialegs.respostes.enqueue(Dialegs::No);
    QVERIFY(!a.executa());
    QCOMPARE(a.serveis.dialegs.texts(),
             QStringList{"No existe el fichero de datos " +
                         a.configuracio.cami("enlloc/Dovrel.db") + "\n" + PreguntaAcces});
    QVERIFY(a.finestres.mostrades.isEmpty());
    QVERIFY(!QFileInfo::exists(a.configuracio.cami("enlloc/Dovrel.db")));
}

void IniciTest::switchPOnlyAfterConnectionOpens()
{
    BaseDadesProva db;
    Arrencada a;
    a.entorn.arguments = QStringList{"/p"};
    a.configuracio.posa("NomMDB", a.configuracio.cami("enlloc/Dovrel.db"));
    a.serveis.dialegs.respostes.enqueue(Dialegs::Si);
    a.finestres.config = [&](Sessio& s) { aplica(s, db.parametres()); };
    QVERIFY(!a.executa());
    QCOMPARE(a.serveis.dialegs.texts(),
             QStringList{"No existe el fichero de datos " +
                         a.configuracio.cami("enlloc/Dovrel.db") + "\n" + PreguntaAcces});
    QCOMPARE(a.finestres.mostrades, QStringList({"frmConfig", "frmConfig"}));
}

void IniciTest::oneShotScriptBeforeLogin()
{
    BaseDadesProva db;
    Arrencada a;
    a.configuracio.apunta(db.parametres());
    posaScript(a.entorn.camiPrograma);
    QVERIFY(a.executa());
    QCOMPARE(a.finestres.mostrades, QStringList({"frmSQL Canvis.SQL", "frmLogin", "frmMain"}));
}

void IniciTest::loginWithoutRightsEnds()
{
    BaseDadesProva db;
    Arrencada a;
    a.configuracio.apunta(db.parametres());
    a.finestres.login = [](Sessio& s) { s.AccessosPerfil = "  "; };
    QVERIFY(!a.executa());
    QCOMPARE(a.finestres.mostrades, QStringList{"frmLogin"});
    QVERIFY(!a.s.ConnexioBD);
}

void IniciTest::serverPasswordFromKeyringElseAsked_data()
{
    QTest::addColumn<bool>("inKeyring");
    QTest::newRow("in the keyring") << true;
    QTest::newRow("asked") << false;
}

void IniciTest::serverPasswordFromKeyringElseAsked()
{
    QFETCH(bool, inKeyring);
    if (BaseDadesProva::motor() != Motor::PostgreSQL) QSKIP("a server login only");
    BaseDadesProva db;
    Arrencada a;
    ParametresConnexio p = db.parametres();
    p.autenticacioServidor = false;
    a.configuracio.apunta(p);
    if (inKeyring)
        a.clauer.secrets.insert(p.usuari + '@' + p.servidor, "secret");
    else
        a.serveis.dialegs.entrades << QString("typed");
    QVERIFY(a.executa());
    QCOMPARE(a.s.config.Password, inKeyring ? "secret" : "typed");
    QCOMPARE(a.serveis.dialegs.missatges.size(), inKeyring ? 0 : 1);
}

void IniciTest::defaultDatabaseCreatedOnFirstRun()
{
    Arrencada a;
    a.serveis.dialegs.entrades << QString("clau1") << QString("clau1");
    a.finestres.login = [](Sessio& s) {
        const auto acces = ComprovaAcces(s.connexio(), "admin", "clau1", std::nullopt);
        if (acces && *acces) {
            s.CodiUsuariActual = (*acces)->CodiUsuari;
            s.AccessosPerfil = (*acces)->AccessosPerfil;
        }
    };
    a.finestres.principal = MostraFinestraPrincipal;
    QVERIFY(a.executa());
    QCOMPARE(a.s.NomMDB, a.configuracio.cami("dades/Dovrel.db"));
    QVERIFY(QFileInfo(a.s.NomMDB).isFile());
    // The database in this user's data folder is not every user's.
    QCOMPARE(a.configuracio.clausMaquina(), QStringList());
    QMainWindow* principal = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->objectName() == "frmMain")
            principal = m;
    QVERIFY(principal);
    QCOMPARE(principal->windowTitle(), "Dovrel (ADMIN)");
    principal->close();
    QTRY_VERIFY(!a.s.ConnexioBD);
}

void IniciTest::unreachableDataToldWhereAndWhy_data()
{
    QTest::addColumn<QString>("lloc");
    QTest::newRow("server that never answers") << "mut";
    QTest::newRow("port nothing listens on") << "tancat";
    QTest::newRow("account the server refuses") << "compte";
    QTest::newRow("missing file") << "absent";
    QTest::newRow("file that is not a database") << "malmes";
}

// The question says first where the data were looked for and why they could
// not be reached; the login on the screen paints while the server is waited for.
void IniciTest::unreachableDataToldWhereAndWhy()
{
    QFETCH(QString, lloc);
    Arrencada a;
    ParametresConnexio p = ServidorProva("postgres");
    std::optional<PortProva> port;
    QString motiu;
    if (lloc == "mut" || lloc == "tancat") {
        port.emplace(lloc == "mut" ? PortProva::Mut : PortProva::Tancat);
        QVERIFY(port->ok());
        p.servidor = port->servidor();
        motiu = "El servidor " + p.servidor +
                (lloc == "mut" ? " no responde.\n" : " rechaza la conexión:\n");
    } else if (lloc == "compte") {
        if (BaseDadesProva::motor() != Motor::PostgreSQL) QSKIP("a server's account only");
        p.usuari = "nadie";
        motiu = "El servidor " + p.servidor + " no acepta el usuario nadie o su contraseña:\n";
    } else {
        p = ParametresConnexio();
        p.fitxer = a.configuracio.cami(lloc + ".db");
        if (lloc == "malmes") {
            QFile malmes(p.fitxer);
            QVERIFY(malmes.open(QIODevice::WriteOnly));
            malmes.write(QByteArray(8192, 'x'));
        }
        motiu = lloc == "malmes" ? "No se puede abrir la base de datos " + p.fitxer + ":\n"
                                 : "No existe el fichero de datos " + p.fitxer + "\n";
    }
    a.configuracio.apunta(p);
    // Long enough for any answer, but for the server that never gives one.
    a.entorn.esperaServidor =
        lloc == "mut" ? std::chrono::milliseconds(300) : std::chrono::minutes(2);
    FormulariLogin login;
    login.show();
    bool demanada = false;
    const ComptaPintades pintades(
        login, [&] { return demanada && a.serveis.dialegs.missatges.isEmpty(); });
    a.finestres.esperant = [&](Espera&) {
        QTimer::singleShot(0, &login, [&] {
            demanada = true;
            login.update();
        });
    };
    a.serveis.dialegs.respostes.enqueue(Dialegs::No);
    QVERIFY(!a.executa());
    const QStringList texts = a.serveis.dialegs.texts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(motiu) && texts.first().endsWith("\n" + PreguntaAcces),
             qPrintable(texts.first()));
    if (lloc == "mut") QVERIFY(pintades.pintades > 0);
}

// Given up while the server does not answer, the start ends and asks nothing.
void IniciTest::waitForTheServerGivenUp()
{
    PortProva mut(PortProva::Mut);
    QVERIFY(mut.ok());
    Arrencada a;
    ParametresConnexio p = ServidorProva("postgres");
    p.servidor = mut.servidor();
    a.configuracio.apunta(p);
    a.finestres.esperant = [](Espera& sonda) {
        QTimer::singleShot(0, &sonda, [&sonda] { sonda.cancela(); });
    };
    QVERIFY(!a.executa());
    QVERIFY(a.serveis.dialegs.missatges.isEmpty());
    QVERIFY(a.finestres.mostrades.isEmpty());
    QVERIFY(!a.s.ConnexioBD);
}

// A first creation that dies once the structure is written, as ADMIN's
// password is about to be: the next start makes a whole database and takes
// the password. On SQLite the start's own default file; on the server the
// database that the data-access window creates.
void IniciTest::creationKilledAfterItsStructure()
{
    const bool servidor = BaseDadesProva::motor() == Motor::PostgreSQL;
    CarpetaODBC();
    BaseDadesProva db;
    Arrencada a;
    const ParametresConnexio p = baseDadesNova(a, db, "_interrompuda");
    QProcess mort;
    mort.start(DOVREL_CREACIO_INTERROMPUDA,
               {servidor ? "postgres" : "sqlite", servidor ? p.nomDades : p.fitxer, "clau1"});
    QVERIFY(mort.waitForFinished(300000));
    QCOMPARE(mort.exitStatus(), QProcess::CrashExit);
    if (servidor) {
        a.serveis.dialegs.respostes << Dialegs::Si << Dialegs::No;
        a.serveis.dialegs.entrades << QString("clau1") << QString("clau1");
        QVERIFY(AcceptaConfiguracio(a.s, a.clauer, entrades(p, a.configuracio.cami("Dovrel.db"))));
        QCOMPARE(a.serveis.dialegs.texts().first(), "¿Quiere crear la base de datos?");
    }
    a.entorn.passwordAdmin = "clau1";
    entraAdmin(a);
    QVERIFY(a.executa());
    QCOMPARE(a.finestres.mostrades, QStringList({"frmLogin", "frmMain"}));
    if (!servidor) QVERIFY(!QFileInfo::exists(p.fitxer + ".nova"));
    a.s.ConnexioBD.reset();
    if (servidor) ExecutaSQL(db.connexio(), "DROP DATABASE " + p.nomDades + " WITH (FORCE)");
}

// A database without any table, a zero-byte file or what a creation cut short
// leaves on the server, is told as one that cannot be opened, without being
// written into; the data-access window, accepted as it shows, offers its
// creation, and the start goes on with the database made.
void IniciTest::emptyDatabaseOffersItsCreation()
{
    const bool servidor = BaseDadesProva::motor() == Motor::PostgreSQL;
    CarpetaODBC();
    BaseDadesProva db;
    Arrencada a;
    const ParametresConnexio p = baseDadesNova(a, db, "_buida");
    if (servidor) {
        ExecutaSQL(db.connexio(), "CREATE DATABASE \"" + p.nomDades + "\"");
    } else {
        QDir().mkpath(QFileInfo(p.fitxer).absolutePath());
        QFile buit(p.fitxer);
        QVERIFY(buit.open(QIODevice::WriteOnly));
    }
    a.configuracio.apunta(p);
    a.serveis.dialegs.respostes << Dialegs::Si << Dialegs::Si;
    a.serveis.dialegs.entrades << QString("clau1") << QString("clau1");
    bool buitDeixat = servidor;
    a.finestres.config = [&](Sessio& s) {
        buitDeixat = buitDeixat || QFileInfo(p.fitxer).size() == 0;
        frmConfig finestra(s, a.clauer);
        finestra.show();
        QTest::mouseClick(finestra.findChild<QPushButton*>("cmbAcceptar"), Qt::LeftButton);
    };
    entraAdmin(a);
    const bool arrencat = a.executa();
    a.s.ConnexioBD.reset();
    if (servidor) ExecutaSQL(db.connexio(), "DROP DATABASE \"" + p.nomDades + "\" WITH (FORCE)");
    QVERIFY(arrencat);
    QVERIFY(buitDeixat);
    QCOMPARE(a.finestres.mostrades, QStringList({"frmConfig", "frmLogin", "frmMain"}));
    QCOMPARE(a.serveis.dialegs.texts(),
             QStringList({"La base de datos " + p.descripcio() + " no tiene ninguna tabla\n" +
                              PreguntaAcces,
                          "¿Quiere crear la base de datos?",
                          "Contraseña del usuario ADMIN de la nueva base de datos:",
                          "Repita la contraseña del usuario ADMIN:", "Base de datos creada"}));
}

// Two first starts of one workstation at once: the one that waits while the
// other makes the default database finds it whole, says nothing of it, and
// goes on to the login.
void IniciTest::twoFirstStartsAtOnce()
{
    if (BaseDadesProva::motor() != Motor::SQLite)
        QSKIP("the workstation's default database is a file");
    // No password is queued: the start that waits asks for none, since the
    // other start, which makes the database, set ADMIN's.
    Arrencada a;
    const QString fitxer = a.configuracio.cami("dades/Dovrel.db");
    QDir().mkpath(QFileInfo(fitxer).absolutePath());
    QSemaphore comencada;
    std::thread altra([&fitxer, &comencada] {
        QLockFile bloqueig(fitxer + ".nova.lock");
        if (bloqueig.lock()) comencada.release();
        // Long enough for this start to reach its own creation and wait.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        ParametresConnexio p;
        p.fitxer = fitxer + ".altra";
        if (CreaBaseDades(p, "clau1")) QFile::rename(p.fitxer, fitxer);
    });
    const bool pres = comencada.tryAcquire(1, 30000);
    entraAdmin(a);
    const bool arrencat = pres && a.executa();
    altra.join();
    QVERIFY(pres);
    QVERIFY(arrencat);
    QCOMPARE(a.serveis.dialegs.texts(), QStringList());
    QCOMPARE(a.finestres.mostrades, QStringList({"frmLogin", "frmMain"}));
}

// A first start that finds another one making the workstation's default
// database: through the wait a window with Cancelar is on the screen and
// paints, and Cancelar ends the start without a word.
void IniciTest::waitForAnotherFirstStartGivenUp()
{
    if (BaseDadesProva::motor() != Motor::SQLite)
        QSKIP("the workstation's default database is a file");
    Arrencada a;
    const QString fitxer = a.configuracio.cami("dades/Dovrel.db");
    AltraCreacio altra(fitxer);
    QVERIFY(altra.ok());
    FinestresPrograma programa(a.clauer);
    a.finestres.esperant = [&programa](Espera& e) { programa.mentreEspera(e); };
    const CancelaEspera cancela(TextCreacio);
    // Only a wait that ended by itself would lead to the data-access question.
    a.serveis.dialegs.respostes.enqueue(Dialegs::No);
    QVERIFY(!a.executa());
    QVERIFY(cancela.pintada);
    QCOMPARE(a.serveis.dialegs.texts(), QStringList());
    QVERIFY(a.finestres.mostrades.isEmpty());
    QVERIFY(!finestraEspera({}));
    QVERIFY(!QFileInfo::exists(fitxer));
}

// The creation itself, which another process's creation may have begun
// after that wait, waits for it the same way.
void IniciTest::creationWaitGivenUp()
{
    if (BaseDadesProva::motor() != Motor::SQLite)
        QSKIP("only a file's creation waits for another one");
    Arrencada a;
    ParametresConnexio p;
    p.fitxer = a.configuracio.cami("dades/Dovrel.db");
    AltraCreacio altra(p.fitxer);
    QVERIFY(altra.ok());
    FinestresPrograma programa(a.clauer);
    Espera espera(TextCreacio, [&programa](Espera& e) { programa.mentreEspera(e); });
    const CancelaEspera cancela(TextCreacio);
    const Result<bool> creada = CreaBaseDadesNova(p, a.serveis.dialegs, "clau1", &espera);
    QVERIFY(!creada);
    QVERIFY(espera.cancelada());
    QVERIFY(cancela.pintada);
    QVERIFY(!QFileInfo::exists(p.fitxer));
}
