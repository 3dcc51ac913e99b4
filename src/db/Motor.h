#pragma once

#include <QString>

// The two database engines. The numbers are those the rest of the system
// stores and compares as `TipusBD`.
enum class Motor { SQLite = 0, PostgreSQL = 1 };

// A server written host[:port]: its host, and its port (empty: the engine's
// default).
struct AdrecaServidor {
    QString host;
    QString port;

    static AdrecaServidor de(const QString& servidor)
    {
        const qsizetype dosPunts = servidor.lastIndexOf(':');
        if (dosPunts <= 0) return {servidor, {}};
        return {servidor.left(dosPunts), servidor.mid(dosPunts + 1)};
    }
};

// How to reach a database: the SQLite file, or a PostgreSQL server and database.
struct ParametresConnexio {
    Motor motor = Motor::SQLite;
    QString fitxer;                    // SQLite: path of the database file (`NomMDB`)
    bool nomesLectura = false;         // SQLite: opened for reading, nothing written beside it
    QString servidor;                  // PostgreSQL: host[:port] (`Servidor`)
    QString nomDades;                  // PostgreSQL: database (`NomDades`)
    QString usuari;                    // PostgreSQL: account (`Usuari`)
    QString password;                  // PostgreSQL: password when the server asks for one
    bool autenticacioServidor = false; // the server authenticates the account itself

    QString descripcio() const
    {
        return motor == Motor::SQLite ? fitxer : nomDades + '@' + servidor;
    }
};
