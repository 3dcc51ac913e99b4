// A first creation of a database that dies as ADMIN's password is about to be
// written, once the structure is, started by the start-up's tests:
// creacio_interrompuda ENGINE DATABASE PASSWORD, where DATABASE is a SQLite
// file or a PostgreSQL database of the test server.
#include "ServidorProva.h"
#include "app/NovaBaseDades.h"

#include <QCoreApplication>
#include <csignal>
#include <dlfcn.h>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

// Killed, with no chance to undo anything.
void moriAlPassword(const QString& sql)
{
    if (sql.contains("UPDATE Usuaris SET PasswordUsuari")) std::raise(SIGKILL);
}

template <class F> F originalDe(const char* nom)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nom));
}

} // namespace

// Each statement on its way to the engine's library, as Qt's drivers and the
// program's own prepared statements hand it over: the executable's own
// functions of these names come first.
extern "C" PGresult* PQexec(PGconn* conn, const char* query)
{
    moriAlPassword(QString::fromUtf8(query));
    static const auto original = originalDe<PGresult* (*)(PGconn*, const char*)>("PQexec");
    return original(conn, query);
}

extern "C" int PQsendQuery(PGconn* conn, const char* query)
{
    moriAlPassword(QString::fromUtf8(query));
    static const auto original = originalDe<int (*)(PGconn*, const char*)>("PQsendQuery");
    return original(conn, query);
}

extern "C" PGresult* PQprepare(PGconn* conn, const char* name, const char* query, int nParams,
                               const Oid* paramTypes)
{
    moriAlPassword(QString::fromUtf8(query));
    static const auto original =
        originalDe<PGresult* (*)(PGconn*, const char*, const char*, int, const Oid*)>("PQprepare");
    return original(conn, name, query, nParams, paramTypes);
}

extern "C" int sqlite3_prepare16_v2(sqlite3* db, const void* sql, int bytes, sqlite3_stmt** stmt,
                                    const void** tail)
{
    const auto* text = static_cast<const char16_t*>(sql);
    moriAlPassword(bytes < 0 ? QString::fromUtf16(text) : QString::fromUtf16(text, bytes / 2));
    static const auto original =
        originalDe<int (*)(sqlite3*, const void*, int, sqlite3_stmt**, const void**)>(
            "sqlite3_prepare16_v2");
    return original(db, sql, bytes, stmt, tail);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) return 2;
    const Result<bool> creada = CreaBaseDadesNova(BaseDadesArguments(argv[1], argv[2]), {},
                                                  QString::fromLocal8Bit(argv[3]));
    return creada ? 0 : 3;
}
