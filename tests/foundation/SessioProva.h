#pragma once

#include "BaseDadesProva.h"
#include "ScriptedDialegs.h"
#include "foundation/Historic.h"
#include "foundation/Sessio.h"

// A session logged in as "PERE" with every right, on a fresh database, its
// audited tables loaded and the clock standing still.
struct SessioProva {
    BaseDadesProva db;
    ScriptedDialegs dialegs;
    RellotgeFix rellotge{QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15, 250))};
    LlancadorEscriptori llancador;
    CorreuEscriptori correu;
    Sessio sessio{dialegs, rellotge, llancador, correu};

    explicit SessioProva(const QString& accessos = QString(13, 'E'))
    {
        sessio.ConnexioBD = db.altra();
        sessio.CodiUsuariActual = "PERE";
        sessio.AccessosPerfil = accessos;
        CarregaTaulesHistoric(sessio);
    }
    Connexio& c() { return sessio.connexio(); }
};
