/*
 * Copies tables between SQLite databases through the C interface, on the handle of the connection
 * Qt opened. Reading stores each table's column names and one flat list of its values; writing
 * binds those values again, a row at a time, to one INSERT per table. The values are copies owned
 * by the object and live until it is destroyed, so one reading serves many rounds of emptying and
 * writing.
 */
#include "CopiaSqlite.h"

#include "db/Connexio.h"
#include "db/HandleNatiu.h"

#include <QSqlDriver>
#include <sqlite3.h>

namespace {

sqlite3* handleSqlite(Connexio& c)
{
    return HandleNatiu<sqlite3>(c.db().driver()->handle(), {"sqlite3*"});
}

// Reads the handle's latest message, so it has to be called before any other statement runs on it.
bool falla(sqlite3* db, QString* error)
{
    *error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : "no native SQLite handle";
    return false;
}

// A statement prepared on `db`, finalised when it goes.
class SentenciaSqlite {
public:
    SentenciaSqlite(sqlite3* db, const QString& sql)
    {
        // A null handle or a statement that does not compile leaves stmt_ null, which callers test
        // through get().
        if (db) sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt_, nullptr);
    }
    ~SentenciaSqlite() { sqlite3_finalize(stmt_); }
    SentenciaSqlite(const SentenciaSqlite&) = delete;
    SentenciaSqlite& operator=(const SentenciaSqlite&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool executa(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

CopiaSqlite::~CopiaSqlite()
{
    // Each value came from sqlite3_value_dup and is freed here once, which is why the class cannot
    // be copied.
    for (Taula& t : taules_)
        for (sqlite3_value* v : t.valors)
            sqlite3_value_free(v);
}

bool CopiaSqlite::llegeix(Connexio& origen, const QStringList& taules, QString* error)
{
    sqlite3* db = handleSqlite(origen);
    for (const QString& nom : taules) {
        const SentenciaSqlite q(db, "SELECT * FROM " + nom);
        if (!q.get()) return falla(db, error);
        Taula& t = taules_.emplace_back(Taula{nom, {}, {}});
        const int columnes = sqlite3_column_count(q.get());
        for (int i = 0; i < columnes; ++i)
            t.columnes << QString::fromUtf8(sqlite3_column_name(q.get(), i));
        int pas = SQLITE_ROW;
        // A column's value is valid only until the next step, so a copy of it is kept.
        while ((pas = sqlite3_step(q.get())) == SQLITE_ROW)
            for (int i = 0; i < columnes; ++i)
                t.valors.push_back(sqlite3_value_dup(sqlite3_column_value(q.get(), i)));
        // The loop also ends on an error; only SQLITE_DONE means that all the rows were read.
        if (pas != SQLITE_DONE) return falla(db, error);
    }
    return true;
}

bool CopiaSqlite::buida(Connexio& desti, QString* error) const
{
    // Outside any transaction, with the references unchecked: the rows come
    // back, with what they refer to, when the copy is written.
    sqlite3* db = handleSqlite(desti);
    if (!db || !executa(db, "PRAGMA foreign_keys=OFF")) return falla(db, error);
    bool ok = true;
    for (const Taula& t : taules_)
        ok = ok && executa(db, ("DELETE FROM " + t.nom).toUtf8().constData());
    if (!ok) falla(db, error);
    return executa(db, "PRAGMA foreign_keys=ON") && ok;
}

// One table's rows through one prepared INSERT.
bool CopiaSqlite::escriuTaula(sqlite3* db, const Taula& t) const
{
    const qsizetype n = t.columnes.size();
    const SentenciaSqlite ins(db, "INSERT INTO " + t.nom + " (" + t.columnes.join(',') +
                                      ") VALUES (" + QStringList(n, QStringLiteral("?")).join(',') +
                                      ")");
    if (!ins.get()) return false;
    // Values lie row after row: with three columns, the second row starts at index 3 and fills
    // parameters 1 to 3, as SQLite counts parameters from 1.
    for (size_t fila = 0; fila < t.valors.size(); fila += size_t(n)) {
        for (qsizetype i = 0; i < n; ++i)
            sqlite3_bind_value(ins.get(), int(i) + 1, t.valors[fila + size_t(i)]);
        if (sqlite3_step(ins.get()) != SQLITE_DONE) return false;
        // A statement that was stepped must be reset before it takes new values.
        sqlite3_reset(ins.get());
    }
    return true;
}

bool CopiaSqlite::escriu(Connexio& desti, QString* error) const
{
    sqlite3* db = handleSqlite(desti);
    // The deferral has to follow BEGIN, because SQLite switches it off at the end of every
    // transaction.
    if (!db || !executa(db, "BEGIN") || !executa(db, "PRAGMA defer_foreign_keys=ON"))
        return falla(db, error);
    bool ok = true;
    for (auto t = taules_.cbegin(); ok && t != taules_.cend(); ++t)
        ok = escriuTaula(db, *t);
    // A reference still unmatched makes COMMIT fail and leaves the transaction open, so that case
    // too goes on to the ROLLBACK, after its message is saved.
    if (ok && executa(db, "COMMIT")) return true;
    falla(db, error);
    executa(db, "ROLLBACK");
    return false;
}
