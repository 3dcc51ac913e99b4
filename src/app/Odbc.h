#pragma once

#include "db/Motor.h"
#include "platform/Result.h"

#include <QList>
#include <QPair>
#include <QString>

// The ODBC data source that other programs (the office's own reports) use to
// reach the server database, kept through unixODBC's installer for the
// psqlODBC driver. No password is ever written into it: the driver takes it
// from the server's own authentication or the account's password file.

inline const QString DriverODBC = QStringLiteral("PostgreSQL Unicode");

struct OrigenODBC {
    QString nom;
    QString servidor; // host[:port]
    QString nomDades;
    QString usuari;
};

// True when a data source of that name is registered with a driver, in the
// system's list or the user's own.
bool ExisteixOrigenODBC(bool sistema, const QString& nom);

// The attributes of the data source, in order, as keyword and value.
QList<QPair<QString, QString>> AtributsOrigenODBC(const OrigenODBC& o);

// Adds the data source, or reconfigures it when it is registered. Only the
// server engine has a driver. The installer's reason when it could not be
// written (a user without rights on the system's list, for example).
Result<> CreaOrigenODBC(Motor motor, bool sistema, const OrigenODBC& o);

// Where a data source was written: the system's list, for every user of the
// machine, or the user's own list, in `fitxer`.
struct OrigenODBCEscrit {
    bool sistema = true;
    QString fitxer;
};

// The user's own list of data sources: unixODBC's ODBCINI when it is set,
// else ~/.odbc.ini.
QString LlistaOrigensUsuari();

// Adds or reconfigures the data source in the system's list; when that list
// cannot be written (an ordinary user's), in the user's own instead. The
// installer's reasons for both lists when neither could be written.
Result<OrigenODBCEscrit> CreaOrigenODBCSistemaOUsuari(Motor motor, const OrigenODBC& o);
