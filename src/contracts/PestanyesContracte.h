#pragma once

#include "db/Import.h"
#include "platform/Result.h"

#include <QDate>
#include <QVariant>
#include <optional>

class Connexio;

// What the contract window's detail tabs show that is worked out from the
// header and its rows.

// The order and the premium as the window hands them over: a value of the
// row or the text of a box. An order that is Null or no number counts 0; a
// premium that is Null or blank is 0, and one that cannot be read (a text
// that is no amount, a stored amount that does not fit) is refused, never
// counted as 0.
double OrdreDe(const QVariant& ordre);
Result<Import> PrimaDe(const QVariant& prima);

// The office's share of the premium: premium × order / 100, to the cent;
// refused when the premium is, or the share does not fit.
Result<Import> PrimaOrdre(const QVariant& prima, const QVariant& ordre);

// A stop-loss contract's claims dated within its cover, and the deductible
// they are held against: the fixed amount, or the percentage of the final
// premium base (of the initial one while the final is 0). No deductible
// when the contract's columns leave none.
struct SinistresStopLoss {
    Import acumulat;
    std::optional<Import> franquicia;
    // Red: the claims reach the deductible, or there is none to hold them against.
    bool arribaFranquicia() const { return !franquicia || acumulat >= *franquicia; }
};
Result<SinistresStopLoss> LlegeixSinistresStopLoss(Connexio& c, const QString& codi,
                                                   const QDate& inici, const QDate& fi);

// How many movements the contract has.
Result<qint64> NombreMoviments(Connexio& c, const QString& codi);
