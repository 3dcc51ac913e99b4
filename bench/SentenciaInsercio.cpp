/*
 * Prepares one INSERT and runs it repeatedly, through SQLite's native interface or through
 * QSqlQuery for other engines. The factory at the end picks the implementation by the connection's
 * engine and returns it only once the statement is prepared. Each run binds the values by
 * position, executes, and reports failure by returning false, with the text left to error().
 */
#include "SentenciaInsercio.h"

#include "db/Connexio.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace {

class SentenciaSqlite : public SentenciaInsercio {
public:
    SentenciaSqlite(sqlite3* db, sqlite3_stmt* stmt)
        : db_(db)
        , stmt_(stmt)
    {
    }
    // The object owns the statement but only borrows the connection handle, so it must be
    // destroyed before the connection closes.
    ~SentenciaSqlite() override { sqlite3_finalize(stmt_); }

    bool executa(const QVariantList& valors) override
    {
        // SQLite numbers parameters from 1, the list from 0.
        for (int i = 0; i < valors.size(); ++i)
            if (lliga(i + 1, valors.at(i)) != SQLITE_OK) return falla();
        const int rc = sqlite3_step(stmt_);
        // The result is kept before the reset, which readies the statement for the next call's
        // bindings; without it, binding again would be refused.
        sqlite3_reset(stmt_);
        return rc == SQLITE_DONE || falla();
    }

    QString error() const override { return error_; }

private:
    int lliga(int i, const QVariant& v)
    {
        if (v.isNull()) return sqlite3_bind_null(stmt_, i);
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            return sqlite3_bind_int64(stmt_, i, v.toLongLong());
        case QMetaType::Double:
            return sqlite3_bind_double(stmt_, i, v.toDouble());
        case QMetaType::QString: {
            // The text lives in `valors` until the step: SQLite need not copy it.
            const auto* s = static_cast<const QString*>(v.constData());
            // In Qt 6 a variant holding a null QString is not itself null, so the test above
            // misses it.
            if (s->isNull()) return sqlite3_bind_null(stmt_, i);
            // The length is in bytes, two per UTF-16 unit: "ABC" passes 6.
            return sqlite3_bind_text16(stmt_, i, s->utf16(), int(s->size() * 2), SQLITE_STATIC);
        }
        default: {
            const QString s = v.toString();
            // This converted text dies on return, before the step, so SQLite must take its own
            // copy.
            return sqlite3_bind_text16(stmt_, i, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        }
        }
    }

    bool falla()
    {
        error_ = QString::fromUtf8(sqlite3_errmsg(db_));
        return false;
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_;
    QString error_;
};

class SentenciaQt : public SentenciaInsercio {
public:
    explicit SentenciaQt(QSqlDatabase& db)
        : q_(db)
    {
    }

    bool prepara(const QString& sql) { return q_.prepare(sql); }

    bool executa(const QVariantList& valors) override
    {
        for (int i = 0; i < valors.size(); ++i)
            q_.bindValue(i, valors.at(i));
        return q_.exec();
    }

    QString error() const override { return q_.lastError().text(); }

private:
    QSqlQuery q_;
};

sqlite3* handleSqlite(QSqlDatabase& db)
{
    const QVariant h = db.driver()->handle();
    // The type name is checked before the cast, since the handle's type depends on the driver.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(h.data());
}

} // namespace

std::unique_ptr<SentenciaInsercio> SentenciaInsercio::prepara(Connexio& c, const QString& sql,
                                                              QString* error)
{
    if (c.motor() == Motor::SQLite) {
        sqlite3* db = handleSqlite(c.db());
        sqlite3_stmt* stmt = nullptr;
        if (db && sqlite3_prepare16_v3(db, sql.utf16(), int(sql.size() * 2),
                                       SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK)
            return std::make_unique<SentenciaSqlite>(db, stmt);
        *error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : "no native SQLite handle";
        return nullptr;
    }
    auto q = std::make_unique<SentenciaQt>(c.db());
    if (q->prepara(sql)) return q;
    *error = q->error();
    return nullptr;
}
