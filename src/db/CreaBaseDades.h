#pragma once

#include "db/Motor.h"

#include <QString>
#include <optional>

class Connexio;

// Writes the program's structure and the template's definition rows into an
// empty database, in one transaction.
bool CreaEstructura(Connexio& c, QString* error = nullptr);

// Creates a new database from the template: a new SQLite file (refused when the
// file exists) or a PostgreSQL database (created when missing, refused when it
// already holds tables). The ADMIN user gets the password given by the person
// creating it; an empty one leaves ADMIN unable to log in until one is set.
bool CreaBaseDades(const ParametresConnexio& p, const QString& passwordAdmin,
                   QString* error = nullptr);

// The template database Buida: a new SQLite file of the program's structure
// and the template's rows, with a rollback journal, so that the program can
// read it where it lies without writing anything beside it.
bool CreaPlantilla(const QString& fitxer, QString* error = nullptr);

// Whether the server holds a database of that name; nullopt when the server
// cannot be reached.
std::optional<bool> ExisteixBaseDadesServidor(const ParametresConnexio& p,
                                              QString* error = nullptr);

// Creates a missing PostgreSQL database (the name is quoted as an identifier).
bool CreaBaseDadesServidor(const ParametresConnexio& p, QString* error = nullptr);
