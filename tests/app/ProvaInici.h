#pragma once

#include "BaseDadesProva.h"
#include "ServeisProva.h"
#include "app/ConfigAcces.h"
#include "foundation/Sessio.h"
#include "platform/Clauer.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSettings>
#include <QTemporaryDir>

// A keyring in memory; `disponible` false behaves as a desktop without one.
class ClauerProva : public Clauer {
public:
    std::optional<QString> llegeix(const QString& clau) override
    {
        return secrets.contains(clau) ? std::optional<QString>(secrets.value(clau)) : std::nullopt;
    }
    bool desa(const QString& clau, const QString& secret) override
    {
        if (disponible) secrets.insert(clau, secret);
        return disponible;
    }
    void esborra(const QString& clau) override { secrets.remove(clau); }

    QHash<QString, QString> secrets;
    bool disponible = true;
};

// Both settings scopes in a fresh temporary folder, for the life of the object.
class ConfiguracioProva {
public:
    ConfiguracioProva()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                           dir_.filePath("system"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.filePath("user"));
    }
    QString cami(const QString& nom) const { return dir_.filePath(nom); }
    // The workstation's value, machine-wide.
    QVariant valor(const QString& clau) const
    {
        QSettings s(QSettings::NativeFormat, QSettings::SystemScope, "Kelto", "dovrel");
        return s.value("Dades/" + clau);
    }
    // Every key of the workstation's store, machine-wide.
    QStringList clausMaquina() const
    {
        return QSettings(QSettings::NativeFormat, QSettings::SystemScope, "Kelto", "dovrel")
            .allKeys();
    }
    void posa(const QString& clau, const QVariant& v) const
    {
        QSettings s(QSettings::NativeFormat, QSettings::SystemScope, "Kelto", "dovrel");
        s.setValue("Dades/" + clau, v);
    }
    // Settings that name the test database.
    void apunta(const ParametresConnexio& p) const
    {
        const bool servidor = p.motor == Motor::PostgreSQL;
        posa("BaseDeDades", servidor ? "PostgreSQL" : "SQLite");
        posa("NomMDB", servidor ? cami("dades/Dovrel.db") : p.fitxer);
        posa("Servidor", p.servidor);
        posa("NomDades", p.nomDades);
        posa("Usuari", p.usuari);
        posa("AutenticacioWindows", p.autenticacioServidor ? "1" : "0");
    }

private:
    QTemporaryDir dir_;
};

// The data-access window's entries for a database, with the session's current
// access path for SQLite when the database is on the server.
inline EntradesConfig entrades(const ParametresConnexio& p, const QString& cami)
{
    EntradesConfig e;
    e.tipus = p.motor == Motor::PostgreSQL ? 1 : 0;
    e.Cami = p.motor == Motor::PostgreSQL ? cami : p.fitxer;
    e.Servidor = p.servidor;
    e.BaseDades = p.nomDades;
    e.Usuari = p.usuari;
    e.autenticacioServidor = p.autenticacioServidor;
    return e;
}

// unixODBC takes the folder of the system's data sources from ODBCSYSINI once
// per process: one folder serves every test, its list emptied (never removed:
// the installer writes only into a list that exists) by BuidaOrigensODBC. The
// user's own list is the file ODBCINI names in its folder "usuari", removed
// by BuidaOrigensODBC. The installer remembers what it read for a while,
// unless it wrote meanwhile: tests that read a list changed behind its back
// use names of their own.
inline QString CarpetaODBC()
{
    static QTemporaryDir dir;
    static const bool posat =
        qputenv("ODBCSYSINI", QFile::encodeName(dir.path())) &&
        qputenv("ODBCINI", QFile::encodeName(QDir(dir.path()).filePath("usuari/odbc.ini")));
    Q_UNUSED(posat);
    return dir.path();
}

inline void BuidaOrigensODBC()
{
    const QDir carpeta(CarpetaODBC());
    const QString llista = carpeta.filePath("odbc.ini");
    QDir(llista).removeRecursively();
    QFile f(llista);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QDir(carpeta.filePath("usuari")).removeRecursively();
    carpeta.mkpath("usuari");
}
