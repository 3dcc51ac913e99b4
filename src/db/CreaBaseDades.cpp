#include "CreaBaseDades.h"

#include "db/Connexio.h"
#include "db/Esquema.h"
#include "platform/Contrasenya.h"
#include "platform/Espera.h"
#include "platform/Fitxers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDatabase>

namespace {

// Functions the stored SQL text may use on either engine; SQLite gets them
// from the connection itself.
const char* const PostgresFunctions[] = {
    "CREATE EXTENSION IF NOT EXISTS citext",
    "CREATE OR REPLACE FUNCTION year(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE "
    "AS 'SELECT CAST(EXTRACT(YEAR FROM $1) AS integer)'",
    "CREATE OR REPLACE FUNCTION month(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE "
    "AS 'SELECT CAST(EXTRACT(MONTH FROM $1) AS integer)'",
    "CREATE OR REPLACE FUNCTION day(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE "
    "AS 'SELECT CAST(EXTRACT(DAY FROM $1) AS integer)'",
};

Result<> createSqliteFile(const QString& path)
{
    if (QFileInfo::exists(path)) return Failure("El fichero ya existe: " + path);
    const QString name = "dovrel-create-" + path;
    bool ok;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        ok = db.open();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok) return Failure("No se pudo crear el fichero " + path);
    return {};
}

// A SQLite database file with the files the engine keeps beside it.
void esborraSqlite(const QString& fitxer)
{
    for (const char* sufix : {"", "-wal", "-shm"})
        QFile::remove(fitxer + sufix);
}

} // namespace

Result<> CreaEstructura(Connexio& c)
{
    if (c.motor() == Motor::PostgreSQL)
        for (const char* sql : PostgresFunctions)
            if (Result<> r = c.escriu(sql); !r) return r;
    Transaccio t(c);
    if (!t.ok()) return t.failure();
    for (const QString& sql : Esquema::programa().ddl(c.motor()) + Esquema::filesPlantilla())
        if (Result<> r = c.escriu(sql); !r)
            return Failure(r.failure().text() + "\n" + sql.left(200), r.failure().code());
    return t.confirma();
}

namespace {

// The server's own maintenance database, from which databases are looked up and made.
Result<std::unique_ptr<Connexio>> manteniment(const ParametresConnexio& p)
{
    ParametresConnexio maint = p;
    maint.nomDades = "postgres";
    return Connexio::obre(maint);
}

Result<bool> existeix(Connexio& maint, const QString& nom)
{
    const auto fila = maint.cerca("SELECT 1 FROM pg_database WHERE datname = ?", {nom});
    if (!fila) return fila.failure();
    return fila->has_value();
}

} // namespace

Result<bool> ExisteixBaseDadesServidor(const ParametresConnexio& p)
{
    auto c = manteniment(p);
    if (!c) return c.failure();
    return existeix(*c.value(), p.nomDades);
}

Result<bool> SenseTaules(Connexio& c)
{
    const auto taula =
        c.cerca(c.motor() == Motor::SQLite ? "SELECT 1 FROM sqlite_master WHERE type = 'table'"
                                           : "SELECT 1 FROM pg_tables WHERE schemaname NOT IN "
                                             "('pg_catalog', 'information_schema')");
    if (!taula) return taula.failure();
    return !taula->has_value();
}

Result<> CreaBaseDadesServidor(const ParametresConnexio& p)
{
    auto c = manteniment(p);
    if (!c) return c.failure();
    Connexio& maint = *c.value();
    const Result<bool> hiEs = existeix(maint, p.nomDades);
    if (!hiEs || *hiEs) return hiEs ? Result<>() : hiEs.failure();
    QString quoted = p.nomDades;
    quoted.replace('"', "\"\"");
    return maint.escriu("CREATE DATABASE \"" + quoted + "\"");
}

QString RolLlistes()
{
    return QStringLiteral("dovrel_llistes");
}

namespace {

// Another workstation may be creating the role at the same moment: what
// counts is that it exists afterwards.
Result<> creaRolLlistes(Connexio& c)
{
    const QString existeix = "SELECT 1 FROM pg_roles WHERE rolname = ?";
    const auto abans = c.cerca(existeix, {RolLlistes()});
    if (!abans) return abans.failure();
    if (abans->has_value()) return {};
    Result<> creat;
    {
        // Refused, it must not spoil the transaction of the database's creation.
        Transaccio apart(c);
        if (!apart.ok()) return apart.failure();
        creat = c.escriu("CREATE ROLE " + RolLlistes() + " NOLOGIN");
        if (creat) creat = apart.confirma();
    }
    if (creat) return {};
    const auto despres = c.cerca(existeix, {RolLlistes()});
    return despres && despres->has_value() ? Result<>() : creat;
}

} // namespace

Result<> PreparaRolLlistes(Connexio& c)
{
    const auto compte =
        c.primera("SELECT rolsuper, rolcreaterole FROM pg_roles WHERE rolname = current_user");
    if (!compte) return compte.failure();
    if (!*compte) return Failure("No se encuentra el rol del usuario actual");
    const bool super = (*compte)->value(0).toBool();
    if (!super && !(*compte)->value(1).toBool()) return {};
    if (Result<> r = creaRolLlistes(c); !r) return r;
    QStringList taules;
    for (const Taula& t : Esquema::programa().taules())
        taules << t.nom;
    const QString rol = RolLlistes();
    QStringList sentencies{"GRANT USAGE ON SCHEMA public TO " + rol,
                           "GRANT SELECT ON " + taules.join(", ") + " TO " + rol,
                           "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT ON TABLES TO " +
                               rol};
    // A superuser takes any role; any other account must be one of its members.
    if (!super) sentencies << "GRANT " + rol + " TO CURRENT_USER";
    for (const QString& sql : sentencies)
        if (Result<> r = c.escriu(sql); !r) return r;
    return {};
}

namespace {

// How long a creation waits for another process that is creating the same
// file; and how old a lock left on another workstation is before it is taken
// for one whose process died (a creation takes seconds).
constexpr std::chrono::milliseconds EsperaCreacio = std::chrono::minutes(1);
constexpr std::chrono::milliseconds PausaCreacio(200);
constexpr int CaducitatCreacioMs = 10 * 60 * 1000;

// The structure, the lists' role and ADMIN's password in one transaction: a
// creation cut short anywhere leaves the database without a table, never a
// structure that a start would take for whole.
Result<> ompleBaseDades(const ParametresConnexio& p, const QString& passwordAdmin)
{
    auto obert = Connexio::obre(p);
    if (!obert) return obert.failure();
    Connexio& c = *obert.value();
    if (p.motor == Motor::PostgreSQL && c.taules().contains("configuracio"))
        return Failure("La base de datos ya contiene tablas: " + p.nomDades);
    Transaccio t(c);
    if (!t.ok()) return t.failure();
    if (Result<> r = CreaEstructura(c); !r) return r;
    if (p.motor == Motor::PostgreSQL)
        if (Result<> r = PreparaRolLlistes(c); !r) return r;
    if (!passwordAdmin.isEmpty()) {
        const QString h = Contrasenya::hash(passwordAdmin);
        if (h.isEmpty()) return Failure("No se pudo cifrar la contraseña");
        if (Result<> r =
                c.escriu("UPDATE Usuaris SET PasswordUsuari = ? WHERE CodiUsuari = 'ADMIN'", {h});
            !r)
            return r;
    }
    return t.confirma();
}

// Whether the target may take a new database: there is no file, or one
// without any table (a zero-byte file, or the empty database that opening
// one leaves), which the new one replaces. Any other file is refused.
Result<> sqliteLliure(const ParametresConnexio& p)
{
    const QFileInfo fitxer(p.fitxer);
    if (!fitxer.exists() || (fitxer.isFile() && fitxer.size() == 0)) return {};
    const Failure jaExisteix("El fichero ya existe: " + p.fitxer);
    if (!fitxer.isFile()) return jaExisteix;
    const auto obert = Connexio::obre(p);
    if (!obert) return obert.failure();
    const Result<bool> buida = SenseTaules(*obert.value());
    if (!buida) return buida.failure();
    return *buida ? Result<>() : Result<>(jaExisteix);
}

// Takes the lock of the file's creation, waiting for another process's
// creation to end: through `espera` when given, else holding the thread.
Result<> prenBloqueigCreacio(QLockFile& bloqueig, const ParametresConnexio& p, Espera* espera)
{
    QDir().mkpath(QFileInfo(p.fitxer).absolutePath());
    bloqueig.setStaleLockTime(CaducitatCreacioMs);
    const Result<bool> pres =
        espera ? espera->repeteix(EsperaCreacio, PausaCreacio,
                                  [&bloqueig] { return IntentaBloqueig(bloqueig); })
               : IntentaBloqueig(bloqueig, EsperaCreacio);
    if (!pres) return pres.failure();
    if (*pres) return {};
    return Failure("Otro proceso está creando la base de datos " + p.fitxer);
}

// A new file is made whole under a name of its own beside the target and
// takes the target's name only then: a process that dies meanwhile leaves no
// file where the program looks for its data. The lock keeps two processes,
// of this workstation or another one on a shared folder, from making it at
// once; a lock whose process is gone is taken over, and one of another
// workstation once it is old.
Result<> creaFitxerSqlite(const ParametresConnexio& p, const QString& passwordAdmin, Espera* espera)
{
    if (Result<> lliure = sqliteLliure(p); !lliure) return lliure;
    QLockFile bloqueig(p.fitxer + ".nova.lock");
    if (Result<> pres = prenBloqueigCreacio(bloqueig, p, espera); !pres) return pres;
    // Made meanwhile by the process that held the lock.
    if (Result<> lliure = sqliteLliure(p); !lliure) return lliure;
    ParametresConnexio nova = p;
    nova.fitxer = p.fitxer + ".nova";
    esborraSqlite(nova.fitxer); // left by a creation that died
    Result<> feta = createSqliteFile(nova.fitxer);
    if (feta) feta = ompleBaseDades(nova, passwordAdmin);
    if (feta) esborraSqlite(p.fitxer); // an empty file it replaces
    if (feta && !QFile::rename(nova.fitxer, p.fitxer))
        feta = Failure("No se pudo dar el nombre " + p.fitxer + " a la nueva base de datos");
    if (!feta) esborraSqlite(nova.fitxer);
    return feta;
}

} // namespace

Result<> CreaBaseDades(const ParametresConnexio& p, const QString& passwordAdmin, Espera* espera)
{
    if (p.motor == Motor::SQLite) return creaFitxerSqlite(p, passwordAdmin, espera);
    if (Result<> creada = CreaBaseDadesServidor(p); !creada) return creada;
    return ompleBaseDades(p, passwordAdmin);
}

Result<> EsperaCreacioSqlite(const ParametresConnexio& p, Espera& espera)
{
    QLockFile bloqueig(p.fitxer + ".nova.lock");
    return prenBloqueigCreacio(bloqueig, p, &espera);
}

Result<> CreaPlantilla(const QString& fitxer)
{
    ParametresConnexio p;
    p.fitxer = fitxer;
    if (Result<> creada = CreaBaseDades(p, {}); !creada) return creada;
    Result<std::unique_ptr<Connexio>> c = Connexio::obre(p);
    if (!c) return c.failure();
    return (*c)->escriu("PRAGMA journal_mode=DELETE");
}
