#include "ClausApartades.h"

#include "BaseDadesBench.h"
#include "db/Connexio.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// Each row: the tables it touches, the statement that makes an index or key,
// and the one that drops it; indexes first, so that the keys' checks can use
// them.
const char* const ClausPostgres =
    "SELECT 0, t.relname::text, pg_get_indexdef(i.indexrelid),"
    "   'DROP INDEX ' || i.indexrelid::regclass::text"
    " FROM pg_index i JOIN pg_class t ON t.oid = i.indrelid"
    " WHERE t.relnamespace = current_schema()::regnamespace AND NOT EXISTS ("
    "   SELECT 1 FROM pg_constraint k WHERE k.conindid = i.indexrelid"
    "   AND k.contype IN ('p', 'u', 'x'))"
    " UNION ALL"
    " SELECT 1, conrelid::regclass::text || ' ' || confrelid::regclass::text,"
    "   'ALTER TABLE ' || conrelid::regclass::text || ' ADD CONSTRAINT '"
    "   || quote_ident(conname) || ' ' || pg_get_constraintdef(oid),"
    "   'ALTER TABLE ' || conrelid::regclass::text || ' DROP CONSTRAINT ' || quote_ident(conname)"
    " FROM pg_constraint WHERE contype = 'f' AND connamespace = current_schema()::regnamespace"
    " ORDER BY 1";

// SQLite's keys are part of its tables; the indexes that keys make have no text.
const char* const ClausSqlite =
    "SELECT 0, tbl_name, sql, 'DROP INDEX ' || name FROM sqlite_master"
    " WHERE type = 'index' AND sql IS NOT NULL";

// The statements in order, in one transaction.
Result<> executaTotes(Connexio& c, const QStringList& sentencies)
{
    return EnTransaccio(c, [&]() -> Result<> {
        for (const QString& sql : sentencies)
            if (Result<> fet = c.escriu(sql); !fet) return fet;
        return {};
    });
}

} // namespace

ClausApartades::~ClausApartades()
{
    (void)refes();
}

Result<> ClausApartades::aparta(const QStringList& taules)
{
    const auto toca = [&](const QString& quines) {
        return std::any_of(taules.begin(), taules.end(), [&](const QString& t) {
            return quines.split(' ').contains(t, Qt::CaseInsensitive);
        });
    };
    QStringList treure;
    const Result<> llegides =
        c_.recorre(c_.motor() == Motor::PostgreSQL ? ClausPostgres : ClausSqlite, {},
                   [&](const QSqlQuery& q) {
                       if (!toca(q.value(1).toString())) return;
                       refer_ << q.value(2).toString();
                       treure.prepend(q.value(3).toString());
                   });
    const Result<> tretes = llegides ? executaTotes(c_, treure) : llegides;
    if (!tretes) refer_.clear(); // nothing was dropped
    return tretes;
}

Result<> ClausApartades::refes()
{
    if (refer_.isEmpty()) return {};
    const Result<> refet = executaTotes(c_, refer_);
    refer_.clear();
    return refet;
}
