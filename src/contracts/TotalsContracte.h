#pragma once

#include "db/Import.h"
#include "platform/Result.h"

#include <QString>
#include <optional>

class Connexio;
class Rellotge;

// The header's money totals as the contract's economic movements give them,
// each movement signed +1 when it flows from the cedent to the reinsurers
// (`CanviSigne` 0) and -1 otherwise; cancelled movements count in none.
struct TotalsContracte {
    // Only when movements add to it: otherwise the box keeps what was typed.
    std::optional<Import> SumaAsseguradaImport;
    // Only when premium movements add to the totals: the same.
    std::optional<Import> PrimaTotal;
    Import SumaSinistres; // the claims, as a positive amount
    Import SumaReserves;  // every group other than premiums and claims, positive
    Import DiferenciaPS;  // premiums - claims
    Import DiferenciaPSR; // premiums - claims - reserves
};

Result<TotalsContracte> RecalculaTotals(Connexio& c, const QString& codi);

// Whether contract `codi` has an unpaid premium movement dated on or before
// today less the payment days: the "PPW VENCIDO" flag. A cancelled movement
// still counts.
Result<bool> ComprovaPPWVencit(Connexio& c, const Rellotge& rellotge, const QString& codi,
                               int diesPagament);
