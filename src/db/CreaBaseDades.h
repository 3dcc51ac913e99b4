#pragma once

#include "db/Motor.h"
#include "platform/Result.h"

#include <QString>

class Connexio;
class Espera;

// Writes the program's structure and the template's definition rows into an
// empty database, in one transaction (or within the caller's).
Result<> CreaEstructura(Connexio& c);

// Creates a new database from the template: a new SQLite file (refused when a
// file with any table is there; one without, such as a zero-byte file, is
// replaced) or a PostgreSQL database (created when missing, refused when it
// already holds tables). The ADMIN user gets the password given by the person
// creating it; an empty one leaves ADMIN unable to log in until one is set.
// A creation cut short leaves no SQLite file, and a PostgreSQL database
// without any table, which the next creation fills. A SQLite file that
// another process is creating is waited for: through `espera` when given,
// which the person may give up (a failure then), else holding the thread.
Result<> CreaBaseDades(const ParametresConnexio& p, const QString& passwordAdmin,
                       Espera* espera = nullptr);

// Waits, within the bound a creation waits, for another process that is
// creating this SQLite file to end its creation; a failure when `espera` was
// given up.
Result<> EsperaCreacioSqlite(const ParametresConnexio& p, Espera& espera);

// The template database Buida: a new SQLite file of the program's structure
// and the template's rows, with a rollback journal, so that the program can
// read it where it lies without writing anything beside it.
Result<> CreaPlantilla(const QString& fitxer);

// The PostgreSQL role the statements of the lists run under: it may read the
// office's tables and nothing else. A database is created with it when the
// account may create roles; otherwise the server's administrator creates it
// (README).
QString RolLlistes();
// Creates the role when it is missing, lets the account take it, and lets it
// read every table of the program's structure in this database, those an
// upgrade adds too. Nothing when the account may not create roles.
Result<> PreparaRolLlistes(Connexio& c);

// Whether the server holds a database of that name.
Result<bool> ExisteixBaseDadesServidor(const ParametresConnexio& p);

// The database holds no table at all, as a creation cut short leaves it, or,
// on SQLite, opening a zero-byte file.
Result<bool> SenseTaules(Connexio& c);

// Creates a missing PostgreSQL database (the name is quoted as an identifier).
Result<> CreaBaseDadesServidor(const ParametresConnexio& p);
