#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>

class Connexio;
class RowSet;
class Sessio;

// A placement offer of a negotiation (NegociacionsColocacio): one company
// approached for the risk, a reinsurer, a providing intermediary or both,
// with the layer offered, the reply and the shares written and signed. The
// pair of companies is the offer's key within its negotiation, whatever the
// layer; a party the offer does not have is '' (never Null).

// The three replies, the first none yet.
inline const QStringList RespostesOferta{QString(), QStringLiteral("Sí"), QStringLiteral("No")};

// What the offer editor holds when it saves: its boxes as typed.
struct EntradaOferta {
    QString codiCia, contacteCia, referenciaCia;
    QString codiDovrel, contacteDovrel, referenciaDovrel;
    QString tram, resposta, escrit, signat, observacions;
};

// The offer as it is saved: codes trimmed, names as the codes' companies
// have them now (none for a party left empty), numbers read.
struct ValorsOferta {
    QString CodiCia, NomCia, ContacteCia, ReferenciaCia;
    QString CodiDovrel, NomDovrel, ContacteDovrel, ReferenciaDovrel;
    int Tram = 1;
    QString Resposta;
    double PercentatgeEscrit = 0, PercentatgeSignat = 0;
    QString Observacions;
};

// Every check of an offer's save, in order: a new offer needs a company or
// an intermediary; each code given must name a reinsurer ("R") or a
// providing intermediary ("B"); both shares from 0 to 100; the layer a whole
// number of 0 or more; and, once all of that passed, a new offer's pair of
// companies must be new to the negotiation. Every refusal at once
// (Failure::refusos), or the failure to read the companies.
Result<ValorsOferta> ComprovaOferta(Connexio& c, const QString& negociacio, const EntradaOferta& e,
                                    bool nova);

// Saves the offer with its history: when `nova`, as a new row of `tDades`
// under the negotiation with its pair of codes, come from no contract;
// otherwise into the current row, whose codes stay. A save that fails leaves
// the row set as it was.
Result<> DesaOferta(Sessio& s, RowSet& tDades, const QString& negociacio, bool nova,
                    const ValorsOferta& v);

// A share as the offer's boxes and the placement grid show it, "#0.0000".
QString TextPercentatge(const QVariant& valor);
