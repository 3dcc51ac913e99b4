#pragma once

#include "BaseDadesProva.h"
#include "ServeisProva.h"
#include "foundation/Historic.h"
#include "foundation/Sessio.h"

// A session logged in as "PERE" with every right, on a fresh database, its
// audited tables loaded and the clock standing still.
struct SessioProva : AmbBaseDades, ServeisProva {

    explicit SessioProva(const QString& accessos = QString(13, 'E'))
    {
        rellotge.fixa(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15, 250)));
        sessio.ConnexioBD = db.altra();
        sessio.CodiUsuariActual = "PERE";
        sessio.AccessosPerfil = accessos;
        CarregaHistoricProva(sessio);
    }
    Connexio& c() { return sessio.connexio(); }
};
