#include "Inici.h"

#include "app/Actualitzacio.h"
#include "app/ActualitzacioDialegs.h"
#include "app/AvisosCanvis.h"
#include "app/CadenaConnexio.h"
#include "app/CarpetesDocuments.h"
#include "app/ConfiguracioRegional.h"
#include "app/ConfiguracioRegionalDialegs.h"
#include "app/NovaBaseDades.h"
#include "app/NovaBaseDadesDialegs.h"
#include "app/Versio.h"
#include "db/CreaBaseDades.h"
#include "db/Dialecte.h"
#include "db/Estadistiques.h"
#include "db/SondaServidor.h"
#include "foundation/Historic.h"
#include "foundation/Registres.h"
#include "foundation/RegistresDialegs.h"
#include "foundation/Sessio.h"
#include "platform/Clauer.h"
#include "platform/Dialegs.h"
#include "platform/Espera.h"
#include "platform/Registre.h"
#include "upgrade/Bloqueig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

void creaCarpeta(const QString& cami)
{
    if (!QFileInfo::exists(cami)) QDir().mkpath(cami);
}

// The failure to open the database, naming it unless the failure does.
Failure motiuSenseDades(const ParametresConnexio& p, const Failure& f)
{
    const QString nom = p.descripcio();
    if (f.text().contains(nom)) return f;
    return Failure("No se puede abrir la base de datos " + nom + ":\n" + f.message());
}

} // namespace

EntornInici EntornInici::delProces(const QCoreApplication& app)
{
    return {app.arguments().mid(1),
            QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
            QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            QLocale::system(),
            qEnvironmentVariable("DOVREL_ADMIN_PASSWORD")};
}

Inici::Inici(Sessio& s, Clauer& clauer, FinestresInici& finestres, EntornInici entorn)
    : s_(s)
    , clauer_(clauer)
    , finestres_(finestres)
    , entorn_(std::move(entorn))
{
}

bool Inici::executa()
{
    if (!finsAlLogin()) {
        s_.ConnexioBD.reset();
        return false;
    }
    InformaCanvisVistos(s_);
    if (const Result<> historic = CarregaDefinicionsHistoric(s_); !historic)
        s_.dialegs.mostra(historic.failure());
    finestres_.mostraPrincipal(s_);
    return true;
}

bool Inici::finsAlLogin()
{
    if (!ComprovaConfiguracioRegional(entorn_.locale, s_.dialegs) || !preparaDades() || !connecta())
        return false;
    // Only once a connection has opened.
    if (DemanaNomesConfiguracio(entorn_.arguments)) {
        finestres_.mostraConfig(s_);
        return false;
    }
    if (!posaAlDia()) return false;
    RecullEstadistiques(s_.connexio());
    return llegeixCarpetesDocuments() && identifica();
}

QString Inici::llegeix(const QString& clau, const QVariant& perDefecte) const
{
    return Registre::LlegeixConfiguracio(true, s_.NomAplicacio, "Dades", clau, perDefecte)
        .toString();
}

QString Inici::nomMDBPerDefecte() const
{
    return QDir(entorn_.carpetaDades).filePath("Dovrel.db");
}

// Where the data lie, with the folders beside them that the program fills,
// and the program's files refreshed from there.
bool Inici::preparaDades()
{
    s_.NomAplicacio = entorn_.nomPrograma;
    s_.CamiPrograma = entorn_.camiPrograma;
    s_.NomMDB = llegeix("NomMDB", nomMDBPerDefecte());
    s_.CamiDades = QFileInfo(s_.NomMDB).absolutePath();
    creaCarpeta(QDir(s_.CamiDades).filePath("DadesCorreu"));
    creaCarpeta(QDir(s_.CamiDades).filePath("Documents"));
    return ActualitzaFitxers(s_);
}

void Inici::llegeixConnexio()
{
    DadesConfiguracio& c = s_.config;
    c.BaseDeDades = llegeix("BaseDeDades", "SQLite");
    c.AutenticacioWindows = ValorLogic(llegeix("AutenticacioWindows", 0));
    c.Usuari = llegeix("Usuari", "");
    c.Servidor = llegeix("Servidor", "");
    c.NomDades = llegeix("NomDades", "");
    c.CamiAccess = llegeix("CamiAccess", "");
    c.Password.clear();
    if (NecessitaPasswordServidor(c))
        c.Password = clauer_.llegeix(ClauPasswordServidor(c)).value_or(QString());
}

std::unique_ptr<Espera> Inici::esperaAmbFinestra(const QString& text)
{
    return std::make_unique<Espera>(text, [this](Espera& e) { finestres_.mentreEspera(e); });
}

// The default database file is made on first use, from the template. False
// when the person gave up waiting for another start that is making it.
bool Inici::creaBaseDadesPerDefecte()
{
    const ParametresConnexio p = ConstrueixCadenaConnexio(s_.config, s_.NomMDB);
    if (p.motor != Motor::SQLite || s_.NomMDB != nomMDBPerDefecte() || QFileInfo::exists(p.fitxer))
        return true;
    const QString textEspera =
        "Esperando a que otro proceso termine de crear la base de datos " + p.fitxer + "...";
    // Another start of this workstation may be making it: that start asked
    // for ADMIN's password, and this one, once it has ended, asks nothing and
    // tells nothing, and the connection that follows finds the database.
    Result<> creada;
    {
        const auto espera = esperaAmbFinestra(textEspera);
        creada = EsperaCreacioSqlite(p, *espera);
        if (espera->cancelada()) return false;
    }
    if (creada && QFileInfo::exists(p.fitxer)) return true;
    if (creada) {
        // A wait of its own: the window of the one before is gone by the
        // time ADMIN's password is asked.
        const auto espera = esperaAmbFinestra(textEspera);
        const Result<bool> nova =
            CreaBaseDadesNova(p, s_.dialegs, entorn_.passwordAdmin, espera.get());
        if (espera->cancelada()) return false;
        if (!nova) creada = nova.failure();
    }
    // One that began between the wait and the creation leaves it whole too.
    if (!creada && !QFileInfo::exists(p.fitxer))
        s_.dialegs.error("No se ha podido crear la base de datos " + s_.NomMDB + "\n" +
                         creada.failure().message());
    return true;
}

bool Inici::connecta()
{
    llegeixConnexio();
    if (!creaBaseDadesPerDefecte()) return false;
    for (;;) {
        const Result<bool> obert = obreConnexio();
        if (obert) return *obert;
        if (!s_.dialegs.pregunta(obert.failure().message() +
                                 "\nAcceso a los datos imposible.\n"
                                 "¿Quiere cambiar la configuración de acceso ahora?"))
            return false;
        finestres_.mostraConfig(s_);
    }
}

// True once the connection is open; false when the person gave up waiting
// for the server. A server is first asked whether it answers, while the
// windows shown go on painting: a server that does not answer would hold the
// connection's own opening for its whole timeout. A server password that the
// keyring does not hold is asked once per run.
Result<bool> Inici::obreConnexio()
{
    DadesConfiguracio& c = s_.config;
    if (NecessitaPasswordServidor(c) && c.Password.isEmpty() && !passwordDemanat_) {
        passwordDemanat_ = true;
        c.Password = s_.dialegs
                         .contrasenya("Contraseña del usuario " + c.Usuari + " en el servidor " +
                                      c.Servidor + ":")
                         .value_or(QString());
    }
    const ParametresConnexio p = ConstrueixCadenaConnexio(c, s_.NomMDB);
    s_.ConnexioBD.reset();
    if (p.motor == Motor::PostgreSQL) {
        SondaServidor sonda(p);
        finestres_.mentreEspera(sonda);
        const Result<bool> respon = sonda.espera(entorn_.esperaServidor);
        if (!respon || !*respon) return respon;
    }
    // A database without any table is none of the office's yet: it is told
    // as one that cannot be opened, so that its creation is offered.
    BaseDadesOberta obert = ObreBaseDades(p);
    if (!obert.connexio) return motiuSenseDades(p, obert.connexio.failure());
    s_.ConnexioBD = std::move(obert.connexio.value());
    return true;
}

// The database brought to the program's version, the one-shot script run, and
// the version stored. An upgrade holds its lock until the version is stored:
// a workstation that waited for it finds the database current and goes on.
bool Inici::posaAlDia()
{
    Connexio& c = s_.connexio();
    QString versio = VersioPrograma.curta();
    bool desadaTalQual = false; // the program's version, stored as it stands
    // A version that cannot be read is not taken for an old one: nothing is upgraded.
    const auto llegeixVersio = [this, &c, &versio, &desadaTalQual](const QString& perDefecte) {
        const Result<std::optional<QString>> desada = Parametre(c, "VersioDovrel");
        if (!desada) {
            s_.dialegs.mostra(desada.failure());
            return false;
        }
        desadaTalQual = desada->has_value() && **desada == versio;
        s_.VersioBD = desada->value_or(perDefecte).trimmed();
        return true;
    };
    BloqueigActualitzacio bloqueig(c);
    // Given up, the start ends without a word, as when the server is given up.
    const auto pren = [this, &bloqueig] {
        const auto espera = esperaAmbFinestra(
            "Esperando a que otro puesto termine de actualizar la base de datos...");
        const Result<bool> pres = bloqueig.pren(entorn_.esperaActualitzacio, espera.get());
        if (!pres)
            s_.dialegs.mostra(pres.failure());
        else if (!*pres && !espera->cancelada())
            s_.dialegs.error(MissatgeAltreLlocActualitza);
        return pres && *pres;
    };
    // On the server the tables an upgrade alters cannot be read until it
    // ends, the stored version among them: the lock, which never waits on a
    // table, is asked for first. SQLite's readers see the last committed
    // file meanwhile.
    if (c.motor() == Motor::PostgreSQL && !pren()) return false;
    if (!llegeixVersio("1.1")) return false;
    if (s_.VersioBD != versio) {
        if (!pren()) return false;
        if (!llegeixVersio("1.1")) return false;
        if (s_.VersioBD != versio && !ActualitzaVersio(s_, false, finestres_)) return false;
    }
    const QString script = QDir(entorn_.camiPrograma).filePath("Canvis.SQL");
    const bool ambScript = QFileInfo::exists(script);
    if (ambScript) finestres_.mostraSQL(s_, script);
    // Most starts find the version stored already: writing it again would
    // cost each of them a transaction before the login.
    if (desadaTalQual && !ambScript) return true;
    GravaParametre(c, s_.dialegs, "VersioDovrel", versio);
    return llegeixVersio("1.0");
}

bool Inici::llegeixCarpetesDocuments()
{
    const Result<> llegides = LlegeixCarpetesDocuments(s_.connexio(), s_.config);
    if (!llegides) s_.dialegs.mostra(llegides.failure());
    return llegides.ok();
}

bool Inici::identifica()
{
    s_.AccessosPerfil.clear();
    finestres_.mostraLogin(s_);
    return !s_.AccessosPerfil.trimmed().isEmpty();
}
