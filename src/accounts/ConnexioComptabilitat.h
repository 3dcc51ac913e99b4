#pragma once

#include "platform/Result.h"

#include <QString>
#include <functional>
#include <memory>

// The office's accounting database, reached on its SQL Server: the transfer
// opens it and holds a transaction on it for the whole run, and the settings
// window tries it before keeping settings that name it. Nothing is read from
// it or written to it.

// Where the accounting database is and whose login opens it.
struct DadesComptabilitat {
    QString servidor, baseDades, usuari, contrasenya;
};

class ConnexioComptabilitat {
public:
    virtual ~ConnexioComptabilitat() = default;
    // Opens the database and begins a transaction on the server; the engine's
    // code and text when it could not.
    virtual Result<> obre(const DadesComptabilitat& d) = 0;
    // Commits the transaction and closes the database.
    virtual Result<> confirma() = 0;
    // Rolls the transaction back and closes the database; nothing when closed.
    virtual void desfa() = 0;
};

// Makes a closed accounting connection; the program's reaches SQL Server,
// tests make their own.
using FabricaComptabilitat = std::function<std::unique_ptr<ConnexioComptabilitat>()>;

inline const QString MissatgeComptabilitatFallida =
    QStringLiteral("Ha fallado la conexión con la base de datos de contabilidad");

// The ODBC driver that reaches the server, by its registered name, and any
// attributes of its own (a port, say) added after the standard ones.
struct ControladorOdbc {
    QString nom = QStringLiteral("FreeTDS");
    QString atributs;
};

// The driver's connection string: a value that holds ";", "=", a brace or
// blanks around it between braces (a closing brace doubled), a server given
// as "host:port" as its host and port, the password only when it is not
// blank, the language "Español".
QString CadenaConnexioOdbc(const ControladorOdbc& c, const DadesComptabilitat& d);

// Through Qt's ODBC driver.
class ConnexioComptabilitatOdbc : public ConnexioComptabilitat {
public:
    explicit ConnexioComptabilitatOdbc(ControladorOdbc controlador = {});
    ~ConnexioComptabilitatOdbc() override;
    Result<> obre(const DadesComptabilitat& d) override;
    Result<> confirma() override;
    void desfa() override;

private:
    void tanca();

    ControladorOdbc controlador_;
    QString nom_;
    bool oberta_ = false;
};

FabricaComptabilitat FabricaComptabilitatOdbc(ControladorOdbc controlador = {});
