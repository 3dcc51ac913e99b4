#pragma once

#include "db/Result.h"

#include "db/Motor.h"

#include <QString>
#include <optional>

class Dialegs;

// The password that ADMIN is to have in a new database, typed twice; nullopt
// when the person gave up.
std::optional<QString> DemanaPasswordAdmin(Dialegs& d);

// Creates a new database from the template, its ADMIN user with the password
// given, or else asked for. True when created, false when the person gave up.
Result<bool> CreaBaseDadesNova(const ParametresConnexio& p, Dialegs& d,
                               const QString& passwordAdmin);

// The PostgreSQL server answers and has no database of that name.
bool FaltaBaseDadesServidor(const ParametresConnexio& p);

// A name that PostgreSQL takes as a database name: not blank, at most 63
// bytes, without control characters.
bool NomBaseDadesValid(const QString& nom);
