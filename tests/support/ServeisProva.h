#pragma once

#include "BaseDadesProva.h"
#include "ScriptedDialegs.h"
#include "foundation/Sessio.h"

#include <QPair>
#include <QStringList>

// Records what it is asked to open, print or start, and runs nothing.
class LlancadorProva : public Llancador {
public:
    // A file printed and the printer it was sent to.
    using Impres = QPair<QString, QString>;
    QStringList oberts;
    QList<Impres> impresos;
    QList<QPair<QString, QStringList>> executats;
    bool obreOk = true;
    bool imprimeixOk = true;
    bool executaOk = true;

    bool obre(const QString& fitxerOUrl) override
    {
        oberts << fitxerOUrl;
        return obreOk;
    }
    bool imprimeix(const QString& fitxer, const QString& impressora) override
    {
        impresos.append({fitxer, impressora});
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

// Printers as a test sets them: by default two, the second the default one.
class ImpressoresProva : public Impressores {
public:
    QStringList llista{"Oficina", "Recepcion"};
    QString defecte = "Recepcion";

    QStringList noms() const override { return llista; }
    QString perDefecte() const override { return defecte; }
};

// The services a session needs: scripted dialogs, a clock standing still on
// 1 June 2024 at ten, a launcher and mail that only record, and two printers.
struct ServeisProva {
    ScriptedDialegs dialegs;
    RellotgeFix rellotge{QDateTime(QDate(2024, 6, 1), QTime(10, 0))};
    LlancadorProva llancador;
    CorreuProva correu;
    ImpressoresProva impressores;
    Sessio sessio{dialegs, rellotge, llancador, correu, impressores};
};

// A fresh database, as a first base so that it outlives the session built on it.
struct AmbBaseDades {
    BaseDadesProva db;
};
