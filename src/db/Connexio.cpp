#include "Connexio.h"

#include "db/Literals.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <sqlite3.h>

namespace {

QString nouNom()
{
    static QAtomicInt seq;
    return QString("dovrel-%1").arg(seq.fetchAndAddRelaxed(1));
}

// Date parts as functions of the SQL text itself, so that stored statements
// (list definitions) can use them on both engines.
void datePart(sqlite3_context* ctx, int, sqlite3_value** argv, int from, int len)
{
    const unsigned char* text = sqlite3_value_text(argv[0]);
    if (!text || sqlite3_value_bytes(argv[0]) < from + len) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray part(reinterpret_cast<const char*>(text) + from, len);
    bool ok = false;
    const int n = part.toInt(&ok);
    ok ? sqlite3_result_int(ctx, n) : sqlite3_result_null(ctx);
}

void sqlYear(sqlite3_context* c, int n, sqlite3_value** v)
{
    datePart(c, n, v, 0, 4);
}
void sqlMonth(sqlite3_context* c, int n, sqlite3_value** v)
{
    datePart(c, n, v, 5, 2);
}
void sqlDay(sqlite3_context* c, int n, sqlite3_value** v)
{
    datePart(c, n, v, 8, 2);
}

bool registraFuncions(sqlite3* h)
{
    if (!h) return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function(h, "year", 1, flags, nullptr, sqlYear, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(h, "month", 1, flags, nullptr, sqlMonth, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(h, "day", 1, flags, nullptr, sqlDay, nullptr, nullptr) ==
               SQLITE_OK;
}

QString errorText(const QSqlError& e)
{
    const QString native = e.nativeErrorCode();
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return native.isEmpty() ? text : native + ' ' + text;
}

} // namespace

Connexio::Connexio(ParametresConnexio p, QSqlDatabase db)
    : params_(std::move(p))
    , db_(std::move(db))
    , dialecte_(params_.motor)
{
}

Connexio::~Connexio()
{
    const QString name = db_.connectionName();
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

std::unique_ptr<Connexio> Connexio::obre(const ParametresConnexio& p, QString* error)
{
    const bool sqlite = p.motor == Motor::SQLite;
    if (sqlite && !QFileInfo(p.fitxer).isFile()) {
        if (error) *error = "No existe el fichero de datos " + p.fitxer;
        return nullptr;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(sqlite ? "QSQLITE" : "QPSQL", nouNom());
    if (sqlite) {
        db.setDatabaseName(p.fitxer);
        db.setConnectOptions(p.nomesLectura ? "QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY"
                                            : "QSQLITE_BUSY_TIMEOUT=10000");
    } else {
        const qsizetype colon = p.servidor.lastIndexOf(':');
        db.setHostName(colon > 0 ? p.servidor.left(colon) : p.servidor);
        if (colon > 0) db.setPort(p.servidor.mid(colon + 1).toInt());
        db.setDatabaseName(p.nomDades);
        db.setUserName(p.usuari);
        if (!p.autenticacioServidor) db.setPassword(p.password);
        db.setConnectOptions("connect_timeout=10");
    }
    std::unique_ptr<Connexio> c(new Connexio(p, db));
    db = QSqlDatabase(); // the connection keeps the only handle, so closing it removes it
    if (!c->db_.open()) {
        if (error) *error = errorText(c->db_.lastError());
        return nullptr;
    }
    if (!c->prepara(error)) return nullptr;
    return c;
}

bool Connexio::prepara(QString* error)
{
    if (params_.motor == Motor::SQLite) {
        // A file opened for reading keeps the journal it was written with.
        const bool ok = (params_.nomesLectura || executaOk("PRAGMA journal_mode=WAL")) &&
                        executaOk("PRAGMA foreign_keys=ON") &&
                        executaOk("PRAGMA busy_timeout=10000") && registraFuncions(handleSqlite());
        if (!ok && error)
            *error = lastError_.isEmpty() ? "No se pudieron registrar las funciones" : lastError_;
        return ok;
    }
    const bool ok =
        executaOk("SET client_min_messages TO warning") && executaOk("SET DateStyle TO ISO, DMY");
    if (!ok && error) *error = lastError_;
    return ok;
}

sqlite3* Connexio::handleSqlite()
{
    const QVariant handle = db_.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

std::unique_ptr<Connexio> Connexio::clona(QString* error) const
{
    return obre(params_, error);
}

QVariant Connexio::perLligar(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().isValid() ? QVariant(v.toDate().toString("yyyy-MM-dd")) : QVariant();
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? QVariant(dt.toString("yyyy-MM-dd HH:mm:ss")) : QVariant();
    }
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return v;
    }
}

QSqlQuery Connexio::executa(const QString& sql, const QVariantList& valors)
{
    QSqlQuery q(db_);
    // PostgreSQL reads forward-only results row by row, which a second statement
    // on the connection would cut short: its results are fetched whole instead.
    q.setForwardOnly(params_.motor == Motor::SQLite);
    bool ok;
    if (valors.isEmpty()) {
        ok = q.exec(sql);
    } else if (params_.motor == Motor::PostgreSQL) {
        const std::optional<QString> literal = AmbLiterals(sql, valors);
        if (!literal) {
            lastError_ = "El número de valores no coincide con la sentencia";
            return q;
        }
        ok = q.exec(*literal);
    } else {
        ok = q.prepare(sql);
        for (const QVariant& v : valors)
            q.addBindValue(perLligar(v));
        ok = ok && q.exec();
    }
    lastError_ = ok ? QString() : errorText(q.lastError());
    return q;
}

bool Connexio::executaOk(const QString& sql, const QVariantList& valors)
{
    executa(sql, valors);
    return lastError_.isEmpty();
}

QVariant Connexio::valor(const QString& sql, const QVariantList& valors)
{
    QSqlQuery q = executa(sql, valors);
    return q.isActive() && q.next() ? q.value(0) : QVariant();
}

bool Connexio::comenca()
{
    // SQLite takes the write lock at once: a deferred transaction that later
    // writes can fail on a lock it cannot wait for.
    const bool outer = transaccio_ == 0;
    const QString sql = outer ? (params_.motor == Motor::SQLite ? "BEGIN IMMEDIATE" : "BEGIN")
                              : QString("SAVEPOINT sp%1").arg(transaccio_);
    if (!executaOk(sql)) return false;
    ++transaccio_;
    return true;
}

bool Connexio::confirma()
{
    if (transaccio_ == 0) return false;
    --transaccio_;
    return executaOk(transaccio_ == 0 ? "COMMIT"
                                      : QString("RELEASE SAVEPOINT sp%1").arg(transaccio_));
}

bool Connexio::desfa()
{
    if (transaccio_ == 0) return false;
    --transaccio_;
    if (transaccio_ == 0) return executaOk("ROLLBACK");
    return executaOk(QString("ROLLBACK TO SAVEPOINT sp%1").arg(transaccio_)) &&
           executaOk(QString("RELEASE SAVEPOINT sp%1").arg(transaccio_));
}

QStringList Connexio::taules()
{
    QStringList out;
    for (const QString& t : db_.tables())
        out << t.toLower();
    return out;
}
