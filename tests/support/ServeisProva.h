#pragma once

#include "BaseDadesProva.h"
#include "ScriptedDialegs.h"
#include "foundation/Sessio.h"

#include <QPair>
#include <QStringList>

// Records what it is asked to open, print or start, and runs nothing.
class LlancadorProva : public Llancador {
public:
    QStringList oberts;
    QStringList impresos;
    QList<QPair<QString, QStringList>> executats;
    bool obreOk = true;
    bool imprimeixOk = true;
    bool executaOk = true;

    bool obre(const QString& fitxerOUrl) override
    {
        oberts << fitxerOUrl;
        return obreOk;
    }
    bool imprimeix(const QString& fitxer) override
    {
        impresos << fitxer;
        return imprimeixOk;
    }
    bool executa(const QString& programa, const QStringList& arguments) override
    {
        executats.append({programa, arguments});
        return executaOk;
    }
};

// Records the messages handed to the mail composer.
class CorreuProva : public Correu {
public:
    struct Missatge {
        QStringList destinataris;
        QString assumpte;
        QStringList adjunts;
    };
    QList<Missatge> missatges;

    bool redacta(const QStringList& destinataris, const QString& assumpte, const QString&,
                 const QStringList& adjunts) override
    {
        missatges.append({destinataris, assumpte, adjunts});
        return true;
    }
};

// The services a session needs: scripted dialogs, a clock standing still on
// 1 June 2024 at ten, and a launcher and mail that only record.
struct ServeisProva {
    ScriptedDialegs dialegs;
    RellotgeFix rellotge{QDateTime(QDate(2024, 6, 1), QTime(10, 0))};
    LlancadorProva llancador;
    CorreuProva correu;
    Sessio sessio{dialegs, rellotge, llancador, correu};
};

// A fresh database, as a first base so that it outlives the session built on it.
struct AmbBaseDades {
    BaseDadesProva db;
};

// A fresh database and a session on a connection of its own to it, logged in
// as "ADMIN" with the given rights, the change history read as after the login.
struct AmbSessio : AmbBaseDades, ServeisProva {
    explicit AmbSessio(const QString& accessos = QString(13, 'E'));
};
