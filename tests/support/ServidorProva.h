#pragma once

#include "db/Connexio.h"

// The throwaway PostgreSQL cluster that scripts/pgcluster.sh starts and names
// in DOVREL_PG_HOST, DOVREL_PG_PORT and DOVREL_PG_USER. Header only, so that
// the benchmarks reach the same server without linking the test support.

inline ParametresConnexio ServidorProva(const QString& database)
{
    ParametresConnexio p;
    p.motor = Motor::PostgreSQL;
    p.servidor =
        qEnvironmentVariable("DOVREL_PG_HOST") + ':' + qEnvironmentVariable("DOVREL_PG_PORT");
    p.usuari = qEnvironmentVariable("DOVREL_PG_USER");
    p.autenticacioServidor = true;
    p.nomDades = database;
    return p;
}

// The database named on the command line of a test's helper process: ENGINE
// ("postgres" or "sqlite") and DATABASE (a database of the test server, or a
// SQLite file).
inline ParametresConnexio BaseDadesArguments(const char* motor, const char* baseDades)
{
    const QString base = QString::fromLocal8Bit(baseDades);
    if (qstrcmp(motor, "postgres") == 0) return ServidorProva(base);
    ParametresConnexio p;
    p.fitxer = base;
    return p;
}
