#pragma once

#include "platform/Result.h"

#include <QDate>
#include <QString>
#include <optional>

class Connexio;
class RowSet;
class Sessio;

// A contract is renegotiated by passing it to a negotiation marked as coming
// from the portfolio: a negotiation under a negotiation risk, one approached
// company per placement line (highest share first) and one file row per file
// linked to the contract, pointing at the same files. The contract itself is
// not changed.

// The risk of a negotiation made earlier from this contract; nullopt when
// there is none.
Result<std::optional<int>> RiscNegociacioAnterior(Connexio& c, const QString& codiContracte);

// A risk number as the user typed it: a plain whole number above 0, with
// blanks around it allowed; nullopt for anything else.
std::optional<int> LlegeixCodiRisc(const QString& text);

Result<bool> ExisteixRisc(Connexio& c, int codiRisc);

// The negotiation's code: "N", the risk in seven digits, the offer date as
// yyyymmdd, the cedent's code and the producing intermediary's, when there
// is one.
QString CodiNegociacio(int codiRisc, const QDate& data, const QString& codiCedent,
                       const QString& codiDovrel = {});

// The name a risk takes from a contract: its insured cut to 100 characters,
// then trimmed.
QString NomRiscDe(const QString& assegurat);

// Passes the current contract of `capcalera` to a new negotiation under
// the risk `codiRisc`, or under a new risk after the highest one when it is
// RiscNou. The risk is taken out of portfolio and dead offer and marked as
// coming from portfolio. Every row is saved with its change history, and all
// of it lands or none. Returns the negotiation's code.
inline constexpr int RiscNou = 0;
Result<QString> PassaANegociacio(Sessio& s, const RowSet& capcalera, int codiRisc);
