#pragma once

#include <QString>
#include <QStringList>

class Clauer;
class Sessio;

// The engines the data-access window offers, by their `BaseDeDades` texts.
inline const QStringList TipusBaseDades = {"SQLite", "PostgreSQL"};

// What the data-access window holds when it is accepted.
struct EntradesConfig {
    int tipus = 0; // index in TipusBaseDades
    QString Cami;
    QString CamiAccess;
    QString Servidor;
    QString BaseDades;
    QString Usuari;
    QString PasswordServidor;
    QString PasswordServidor2;
    bool autenticacioServidor = false; // the server's own authentication (`optUserName_0`)
};

// Takes the entered data-access settings: tests a connection that would
// change, or any while none is open (offering to create a database that is
// missing on its server or has no table, and, for a change, the ODBC data
// source), then keeps them in the session and the workstation's settings, the
// server password in the keyring. The open connection is never touched. False
// when the window is to stay open: the session's settings are then as before.
bool AcceptaConfiguracio(Sessio& s, Clauer& clauer, const EntradesConfig& e);
