#pragma once

#include "platform/Result.h"

#include "db/Motor.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Connexio;
class Espera;

// The password that ADMIN is to have in a new database, as the person typed
// it; nullopt when the person gave up.
using DemanaPasswordNova = std::function<std::optional<QString>()>;

// Creates a new database from the template, its ADMIN user with the password
// given, or else asked for through `demana`. True when created, false when
// the person gave up. Another process's creation of the same file is waited
// for through `espera` when given (CreaBaseDades).
Result<bool> CreaBaseDadesNova(const ParametresConnexio& p, const DemanaPasswordNova& demana,
                               const QString& passwordAdmin, Espera* espera = nullptr);

// The PostgreSQL server answers and has no database of that name.
bool FaltaBaseDadesServidor(const ParametresConnexio& p);

// The database opened to be worked on, or why it cannot be, and whether
// creating it would mend that (`creable`): a server without a database of
// that name, or a database without any table, which is no database of the
// office yet (a zero-byte file, not opened so that nothing is written into
// it, or what a creation cut short leaves).
struct BaseDadesOberta {
    Result<std::unique_ptr<Connexio>> connexio;
    bool creable = false;
};
BaseDadesOberta ObreBaseDades(const ParametresConnexio& p);

// A name that PostgreSQL takes as a database name: not blank, at most 63
// bytes, without control characters.
bool NomBaseDadesValid(const QString& nom);
