#pragma once

#include "db/Motor.h"

#include <QString>

struct DadesConfiguracio;

// The text of `BaseDeDades` that names the server engine; it is compared
// exactly, so any other text (another case included) means the SQLite file.
inline const QString MotorServidor = QStringLiteral("PostgreSQL");

// The database the connection settings name: a PostgreSQL database when
// `BaseDeDades` is exactly "PostgreSQL", else the SQLite file `nomMDB`. The
// password goes in only with the server's password login and when it is not
// blank.
ParametresConnexio ConstrueixCadenaConnexio(const DadesConfiguracio& d, const QString& nomMDB);

// Both name the same database, reached the same way.
bool MateixaConnexio(const ParametresConnexio& a, const ParametresConnexio& b);

// The keyring's name for the server password of these settings.
QString ClauPasswordServidor(const DadesConfiguracio& d);

// The settings log in with a password that the workstation keeps out of them.
bool NecessitaPasswordServidor(const DadesConfiguracio& d);
