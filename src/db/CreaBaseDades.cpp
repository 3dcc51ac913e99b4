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
            if (!c.executaOk(sql)) return c.lastFailure();
    Transaccio t(c);
    if (!t.ok()) return c.lastFailure();
    for (const QString& sql : Esquema::programa().ddl(c.motor()) + Esquema::filesPlantilla())
        if (!c.executaOk(sql))
            return Failure(c.lastFailure().text() + "\n" + sql.left(200), c.lastFailure().code());
    if (!t.confirma()) return c.lastFailure();
    return {};
}

namespace {

// The server's own maintenance database, from which databases are looked up and made.
Result<std::unique_ptr<Connexio>> manteniment(const ParametresConnexio& p)
{
    ParametresConnexio maint = p;
    maint.nomDades = "postgres";
    return Connexio::obre(maint);
}

bool existeix(Connexio& maint, const QString& nom)
{
    return maint.valor("SELECT 1 FROM pg_database WHERE datname = ?", {nom}).isValid();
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
    if (existeix(maint, p.nomDades)) return {};
    QString quoted = p.nomDades;
    quoted.replace('"', "\"\"");
    if (!maint.executaOk("CREATE DATABASE \"" + quoted + "\"")) return maint.lastFailure();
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
    if (passwordAdmin.isEmpty()) return {};
    const QString h = Contrasenya::hash(passwordAdmin);
    if (h.isEmpty()) return Failure("No se pudo cifrar la contraseña");
    if (!c.executaOk("UPDATE Usuaris SET PasswordUsuari = ? WHERE CodiUsuari = 'ADMIN'", {h}))
        return c.lastFailure();
    return {};
}

Result<> CreaPlantilla(const QString& fitxer)
{
    ParametresConnexio p;
    p.fitxer = fitxer;
    if (Result<> creada = CreaBaseDades(p, {}); !creada) return creada;
    Result<std::unique_ptr<Connexio>> c = Connexio::obre(p);
    if (!c) return c.failure();
    if (!(*c)->executaOk("PRAGMA journal_mode=DELETE")) return (*c)->lastFailure();
    return {};
}
