/*
 * Moves whole tables between PostgreSQL databases with COPY, through the libpq connection that
 * Qt's driver already holds. Reading keeps each table's COPY text in memory, with referred tables
 * first; writing replays that order and emptying goes through it backwards. Nothing can be written
 * or emptied until something was read. The COPY statements name no columns, so source and target
 * need the same columns in the same order.
 */
#include "CopiaPostgres.h"

#include "BaseDadesBench.h"
#include "db/Connexio.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <libpq-fe.h>

namespace {

PGconn* handlePostgres(Connexio& c)
{
    // The driver's handle is a QVariant, and its type name is checked before the cast, so that
    // another database's driver gives null and not a wrong pointer.
    const QVariant h = c.db().driver()->handle();
    // PGconn is libpq's name for its struct pg_conn.
    if (!h.isValid() || qstrcmp(h.typeName(), "pg_conn*") != 0) return nullptr;
    return *static_cast<PGconn* const*>(h.data());
}

// Takes the connection's latest error, so it has to be called before another libpq command
// replaces it. It returns false for the callers to pass on.
bool falla(PGconn* pg, QString* error)
{
    *error = pg ? QString::fromUtf8(PQerrorMessage(pg)) : "no native PostgreSQL handle";
    return false;
}

// Runs a COPY statement and leaves the connection in its data phase.
bool comenca(PGconn* pg, const QByteArray& sql, ExecStatusType esperat)
{
    PGresult* r = PQexec(pg, sql.constData());
    const bool ok = PQresultStatus(r) == esperat;
    PQclear(r);
    return ok;
}

bool acaba(PGconn* pg)
{
    bool ok = true;
    // libpq takes no new command until PQgetResult has returned null, so the loop goes on to the
    // end even after a failed result.
    while (PGresult* r = PQgetResult(pg)) {
        ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    }
    return ok;
}

// The tables in an order that fills those referred to before those that refer.
QStringList ordena(Connexio& c, QStringList taules)
{
    QList<QPair<QString, QString>> refs; // table, table it refers to
    Necessari(c.recorre(
        "SELECT conrelid::regclass::text, confrelid::regclass::text "
        "FROM pg_constraint WHERE contype = 'f'",
        {}, [&refs](const QSqlQuery& q) {
            refs.append({q.value(0).toString().toLower(), q.value(1).toString().toLower()});
        }));
    QStringList ordre;
    while (!taules.isEmpty()) {
        const qsizetype abans = taules.size();
        for (qsizetype i = 0; i < taules.size();) {
            // A table waits while another one still in the list is referred to by it; a reference
            // to itself does not count. With a referring to b, the first pass takes b and the
            // second a.
            const bool espera = std::any_of(refs.begin(), refs.end(), [&](const auto& r) {
                return r.first == taules[i] && r.second != r.first && taules.contains(r.second);
            });
            if (espera) {
                ++i;
                continue;
            }
            ordre << taules.takeAt(i);
        }
        // A pass that took nothing would repeat for ever.
        if (taules.size() == abans) return ordre + taules; // a cycle: as they come
    }
    return ordre;
}

} // namespace

bool CopiaPostgres::llegeix(Connexio& origen, const QStringList& taules, QString* error)
{
    PGconn* pg = handlePostgres(origen);
    if (!pg) return falla(pg, error);
    // PostgreSQL folds unquoted names to lower case, and ordena() compares these with lower-cased
    // catalogue names.
    QStringList baixes;
    for (const QString& t : taules)
        baixes << t.toLower();
    taules_.clear();
    files_ = 0;
    for (const QString& taula : ordena(origen, baixes)) {
        if (!comenca(pg, "COPY " + taula.toUtf8() + " TO STDOUT", PGRES_COPY_OUT))
            return falla(pg, error);
        QByteArray dades;
        char* linia = nullptr;
        int n = 0;
        // Each call gives one row in a buffer of libpq's that must be freed; -1 marks the end and
        // -2 an error.
        while ((n = PQgetCopyData(pg, &linia, 0)) > 0) {
            dades.append(linia, n);
            PQfreemem(linia);
            ++files_;
        }
        if (n != -1 || !acaba(pg)) return falla(pg, error);
        taules_.append({taula, dades});
    }
    return true;
}

bool CopiaPostgres::buida(Connexio& desti, QString* error) const
{
    for (auto it = taules_.crbegin(); it != taules_.crend(); ++it)
        if (!Fet(desti.escriu("DELETE FROM " + it->first), *error)) return false;
    return true;
}

bool CopiaPostgres::escriu(Connexio& desti, QString* error) const
{
    PGconn* pg = handlePostgres(desti);
    Transaccio t(desti);
    if (!pg || !t.ok()) return falla(pg, error);
    for (const auto& [taula, dades] : taules_) {
        // The steps run in order and stop at the first that fails. Rows the server refuses, such
        // as those that break a key, show only in the final result that acaba() reads.
        if (!comenca(pg, "COPY " + taula.toUtf8() + " FROM STDIN", PGRES_COPY_IN) ||
            PQputCopyData(pg, dades.constData(), int(dades.size())) != 1 ||
            PQputCopyEnd(pg, nullptr) != 1 || !acaba(pg))
            return falla(pg, error);
    }
    return t.confirma() || falla(pg, error);
}
