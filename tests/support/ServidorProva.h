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
