#pragma once

#include "bordereaux/CanviLinies.h"
#include "bordereaux/LiniesBorder.h"
#include "db/Sentencia.h"

#include <QList>

class Dialecte;

// The lines of a sub-agent settlement as its grid shows them: each line's
// commission on one movement share, with the share's movement and contract,
// the withholding and the net amount the statement computes.

// The 15 columns before the amounts: the line's key (hidden), "V", the data
// of the movement and its reinsurer, the sub-agent (hidden) and the
// movement's total.
const QList<ColumnaLinia>& ColumnesDetallSubAgent();
// The nine value columns, 15 to 23: premium, office's commission, the
// commission as first taken, expected, paid and its difference, the
// withholding rate (weighted in the totals), its amount and the net.
const QList<ColumnaImport>& ColumnesImportSubAgent();
// Columns 0 to 6 stay in place when the grid scrolls sideways; column 3 is "V".
inline constexpr int ColumnesFixesSubAgent = 7;
inline constexpr int ColumnaVerificatSubAgent = 3;
// Where the value columns keep the paid commission and the net amount.
inline constexpr int ImportComissioSubAgent = 4;
inline constexpr int ImportNetSubAgent = 8;

// The lines of the settlement (`codiBanc`, `numApunt`); (0, 0) has none.
// `Net` is the commission less the withholding, rounded as a stored amount
// is; `TexteVariable` the insured of facultative contracts other than
// facilities, the movement's remarks for every other.
Sentencia ConsultaDetallSubAgent(const Dialecte& d, qint64 codiBanc, qint64 numApunt);

// MovimentsFinancersDetallSubAgent by CodiBanc, NumApunt and the sub-agent;
// the paid commission of grid column 19, stated against the expected one, and
// the withholding percent of column 21, whose amount follows it.
const TaulaLinies& TaulaLiquidacionsSubAgents();
inline LiniesCapcalera LiniesSubAgent(const QVariant& codiBanc, const QVariant& numApunt,
                                      const QVariant& codiSubAgent)
{
    return {&TaulaLiquidacionsSubAgents(), {codiBanc, numApunt, codiSubAgent}};
}
