#pragma once

#include "platform/Notices.h"
#include "platform/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class RowSet;
class Sessio;

// An accepted negotiation passes to the portfolio as contracts, one per
// layer of its offers: each header (CapcaComu) with the layer's accepted
// offers as its placement lines and a link to every file of the negotiation,
// left for the user to complete in the contract window. The negotiation and
// its risk are marked in portfolio. All of it lands in one transaction,
// through the change history, or nothing does; a negotiation passes once.

// What the negotiation window holds when the passage starts: its record (the
// row it saves), the offers its placement list shows (every layer, or the
// layer of its filter, by the reinsurer's name), its linked files, and the
// cedent's box as typed.
struct EntradaPortafoli {
    RowSet& negociacio;
    const RowSet& ofertes;
    const RowSet& fitxers;
    QString cedent;
};

// How the passage reaches the user and the window: its questions, the input
// boxes (the text typed, nullopt when cancelled), and the window's own save
// of the record, false when it was refused or failed (the save has told the
// user why).
struct RespostesPortafoli {
    Asks pregunta;
    std::function<std::optional<QString>(const QString& text, const QString& proposta)> entrada;
    std::function<bool()> desaNegociacio;
};

// The contracts made, in the order of their layers, and what the user must
// hear besides.
struct PortafoliFet {
    QStringList codis;
    Notices avisos;
};

// Runs the passage. A refusal (no placement, the cedent TBA, a negotiation
// already in portfolio or gone, a year or a risk answered that is no whole
// number) is a Failure with the message to show, as a failure of the
// database is; nullopt when the user or the ranges of the year and risk
// ended it without a word. Only
// the negotiation's save before the year is asked for stays when a later
// step ends or fails.
Result<std::optional<PortafoliFet>> PassaAPortafoli(Sessio& s, const EntradaPortafoli& e,
                                                    const RespostesPortafoli& r);

// The closing message: the contracts made, one a line, and the reminder.
QString MissatgeContractesFets(const QStringList& codis);
