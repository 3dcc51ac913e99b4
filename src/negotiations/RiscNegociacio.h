#pragma once

#include "platform/Result.h"

#include <QString>
#include <optional>

class Connexio;
class Sessio;

// A negotiated risk (NegociacionsRiscos): the business under negotiation
// before any contract, numbered in a sequence of its own. Its name is copied
// into each of its negotiations; dropping it (dead offer, or dead file for a
// risk that was in portfolio) drops all of them, and recovering it recovers
// them all.

// What the risk editor shows of a risk's flags, as read when it opened.
struct EstatRisc {
    bool deadOffer = false;
    // In portfolio, or come from a contract that was.
    bool portafoli = false;

    // "DEAD OFFER", "DEAD FILE", or empty for a risk alive.
    QString etiqueta() const;
    // The toggle's caption: "Convertir en Dead Offer", "Recuperar Dead File"...
    QString textBoto() const;
    // The toggle's question.
    QString pregunta() const;
};

struct FilaRisc {
    int codi = 0;
    QString nom;
    EstatRisc estat;
    qint64 negociacions = 0;
};
// The risk and how many negotiations it has; nullopt when it is gone.
Result<std::optional<FilaRisc>> LlegeixRisc(Connexio& c, int codiRisc);

// Saves the risk's name, through its history under "NegociacionsRiscos":
// a new risk (`codiRisc` nullopt) takes the highest number plus 1 and no
// flags; a changed name reaches every negotiation of the risk. All of it or
// nothing. Returns the risk's number.
Result<int> DesaRisc(Sessio& s, std::optional<int> codiRisc, const QString& nom);

// Drops or recovers the risk and every negotiation of it, together.
Result<> CanviaDeadOffer(Connexio& c, int codiRisc, bool dead);

// Deletes the risk, without history, while no negotiation uses it; false
// (nothing deleted) when one does.
Result<bool> EsborraRisc(Connexio& c, int codiRisc);
