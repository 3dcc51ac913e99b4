#include "CreaBaseDades.h"

#include "db/Connexio.h"
#include "db/Esquema.h"
#include "platform/Contrasenya.h"

#include <QDir>
#include <QFileInfo>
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
    QDir().mkpath(QFileInfo(path).absolutePath());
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
    const Result<> creat = c.escriu("CREATE ROLE " + RolLlistes() + " NOLOGIN");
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

Result<> CreaBaseDades(const ParametresConnexio& p, const QString& passwordAdmin)
{
    const Result<> creada =
        p.motor == Motor::SQLite ? createSqliteFile(p.fitxer) : CreaBaseDadesServidor(p);
    if (!creada) return creada;
    auto obert = Connexio::obre(p);
    if (!obert) return obert.failure();
    Connexio& c = *obert.value();
    if (p.motor == Motor::PostgreSQL && c.taules().contains("configuracio"))
        return Failure("La base de datos ya contiene tablas: " + p.nomDades);
    if (Result<> r = CreaEstructura(c); !r) return r;
    if (p.motor == Motor::PostgreSQL)
        if (Result<> r = PreparaRolLlistes(c); !r) return r;
    if (passwordAdmin.isEmpty()) return {};
    const QString h = Contrasenya::hash(passwordAdmin);
    if (h.isEmpty()) return Failure("No se pudo cifrar la contraseña");
    return c.escriu("UPDATE Usuaris SET PasswordUsuari = ? WHERE CodiUsuari = 'ADMIN'", {h});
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
