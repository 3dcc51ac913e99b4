#pragma once

#include "BaseDadesBench.h"
#include "DialegsBench.h"
#include "db/Connexio.h"
#include "foundation/Sessio.h"

// No printer: the benchmarks print nothing.
struct SenseImpressores : Impressores {
    QStringList noms() const override { return {}; }
    QString perDefecte() const override { return {}; }
};

// A session with every right whose services have nobody behind them: the
// dialogs answer every question alike, the clock is the system's, and documents
// and mail go to the desktop, which the benchmarks never reach. The session
// refers to the services, so they are declared before it.
struct SessioBench {
    explicit SessioBench(Dialegs::Boto resposta = Dialegs::Acceptar)
        : dialegs(resposta)
    {
        sessio.AccessosPerfil = QString(13, 'E');
    }

    DialegsBench dialegs;
    RellotgeSistema rellotge;
    LlancadorEscriptori llancador;
    CorreuEscriptori correu;
    SenseImpressores impressores;
    Sessio sessio{dialegs, rellotge, llancador, correu, impressores};

    // The session on a connection of its own to the benchmark's database, as
    // the program's windows work; false, with the reason, when it cannot open.
    bool connecta(const BaseDadesBench& base, QString& error)
    {
        Result<std::unique_ptr<Connexio>> c = Connexio::obre(base.parametres());
        if (!c) {
            error = c.failure().message();
            return false;
        }
        sessio.ConnexioBD = std::move(c.value());
        return true;
    }
};
