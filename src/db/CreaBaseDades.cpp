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

bool fail(QString* error, const QString& why)
{
    if (error) *error = why;
    return false;
}

bool createSqliteFile(const QString& path, QString* error)
{
    if (QFileInfo::exists(path)) return fail(error, "El fichero ya existe: " + path);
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
    return ok || fail(error, "No se pudo crear el fichero " + path);
}

} // namespace

bool CreaEstructura(Connexio& c, QString* error)
{
    if (c.motor() == Motor::PostgreSQL)
        for (const char* sql : PostgresFunctions)
            if (!c.executaOk(sql)) return fail(error, c.lastError());
    Transaccio t(c);
    if (!t.ok()) return fail(error, c.lastError());
    for (const QString& sql : Esquema::programa().ddl(c.motor()) + Esquema::filesPlantilla())
        if (!c.executaOk(sql)) return fail(error, c.lastError() + "\n" + sql.left(200));
    return t.confirma() || fail(error, c.lastError());
}

namespace {

// The server's own maintenance database, from which databases are looked up and made.
std::unique_ptr<Connexio> manteniment(const ParametresConnexio& p, QString* error)
{
    ParametresConnexio maint = p;
    maint.nomDades = "postgres";
    return Connexio::obre(maint, error);
}

bool existeix(Connexio& maint, const QString& nom)
{
    return maint.valor("SELECT 1 FROM pg_database WHERE datname = ?", {nom}).isValid();
}

} // namespace

std::optional<bool> ExisteixBaseDadesServidor(const ParametresConnexio& p, QString* error)
{
    auto c = manteniment(p, error);
    if (!c) return std::nullopt;
    return existeix(*c, p.nomDades);
}

bool CreaBaseDadesServidor(const ParametresConnexio& p, QString* error)
{
    auto c = manteniment(p, error);
    if (!c) return false;
    if (existeix(*c, p.nomDades)) return true;
    QString quoted = p.nomDades;
    quoted.replace('"', "\"\"");
    return c->executaOk("CREATE DATABASE \"" + quoted + "\"") || fail(error, c->lastError());
}

bool CreaBaseDades(const ParametresConnexio& p, const QString& passwordAdmin, QString* error)
{
    if (p.motor == Motor::SQLite ? !createSqliteFile(p.fitxer, error)
                                 : !CreaBaseDadesServidor(p, error))
        return false;
    auto c = Connexio::obre(p, error);
    if (!c) return false;
    if (p.motor == Motor::PostgreSQL && c->taules().contains("configuracio"))
        return fail(error, "La base de datos ya contiene tablas: " + p.nomDades);
    if (!CreaEstructura(*c, error)) return false;
    if (passwordAdmin.isEmpty()) return true;
    const QString h = Contrasenya::hash(passwordAdmin);
    if (h.isEmpty()) return fail(error, "No se pudo cifrar la contraseña");
    return c->executaOk("UPDATE Usuaris SET PasswordUsuari = ? WHERE CodiUsuari = 'ADMIN'", {h}) ||
           fail(error, c->lastError());
}

bool CreaPlantilla(const QString& fitxer, QString* error)
{
    ParametresConnexio p;
    p.fitxer = fitxer;
    if (!CreaBaseDades(p, {}, error)) return false;
    auto c = Connexio::obre(p, error);
    return c && (c->executaOk("PRAGMA journal_mode=DELETE") || fail(error, c->lastError()));
}
