#pragma once

#include "DialegsBench.h"
#include "foundation/Sessio.h"

// A session whose services have nobody behind them: the dialogs answer every
// question alike, the clock is the system's, and documents and mail go to the
// desktop, which the benchmarks never reach. The session refers to the services,
// so they are declared before it.
struct SessioBench {
    explicit SessioBench(Dialegs::Boto resposta = Dialegs::Acceptar)
        : dialegs(resposta)
    {
    }

    DialegsBench dialegs;
    RellotgeSistema rellotge;
    LlancadorEscriptori llancador;
    CorreuEscriptori correu;
    Sessio sessio{dialegs, rellotge, llancador, correu};
};
