#pragma once

#include "bordereaux/RecollidaLinies.h"
#include "db/Import.h"
#include "platform/Result.h"
#include "db/Sentencia.h"

#include <QVariant>
#include <optional>

class Dialecte;
class Rellotge;
class RowSet;
class Sessio;
struct FiltreSeleccio;

// Filling a sub-agent settlement: the sub-agent earns a commission, less its
// income-tax withholding, on every share a finalised company settlement has
// settled, on the contract (cedent side) or on the placement line
// (reinsurer side) that names the sub-agent.

// What a settlement is filled for: its key and its sub-agent, as stored.
struct LiquidacioSubAgentRecollida {
    QVariant CodiBanc, NumApunt;
    qint32 CodiSubAgent = 0;
};
LiquidacioSubAgentRecollida LiquidacioSubAgentDeCapcalera(const RowSet& capcalera);

// The lines of finalised company settlements with an office's commission, of
// movements settled, not cancelled and paying sub-agents, lying on a
// bordereau, whose contract or placement line (by the filter's side) names
// the sub-agent; narrowed by the filter's bordereau date (finalised
// bordereaux of that date only), period, contract type, branch,
// counterpart (with its status range) and contract and movement. A share
// comes once per company-settlement line and bordereau it lies on. No order
// is asked for.
Sentencia ConsultaCandidatsSubAgent(const Dialecte& d, const Rellotge& r, qint32 codiSubAgent,
                                    const FiltreSeleccio& f);

// A candidate as the gathering reads it. `TipusComisio` 0 takes the
// commission on the office's own commission, 1 on the premium; Null or any
// other, none.
struct CandidatSubAgent {
    QVariant idMED;
    qint32 CodiSubAgent = 0;
    Import ImportPrima, Corretatge;
    std::optional<int> TipusComisio;
    double PercentComisio = 0, IRPF = 0;
};

// The amounts a gathering gives a line: the commission (the one it held,
// `anterior`, when the candidate's kind computes none), the withholding
// percent and its amount; both products rounded to the cent. A product
// beyond what an amount holds, or a percentage that is no number, throws
// ErrorImport.
struct ComissioSubAgent {
    Import comissio;
    double percentIRPF = 0;
    Import importIRPF;
};
ComissioSubAgent CalculaComissio(const CandidatSubAgent& k, Import anterior);

// Writes each candidate as a line of the settlement with its history under
// "MovimentsFinancersDetallSubAgent": a new line, or the one of that share
// and sub-agent computed again, its edits and verification undone. A share
// met twice makes one line, the later candidate computed over the earlier.
// Lines the candidates do not meet keep their values. One transaction,
// written through DesaLinies: a line the engine refuses is left out alone,
// with its reason. A failure of the candidates' query or of the transaction
// itself gathers nothing, and so does an amount that does not fit, read or
// computed. `desades` counts the lines written.
Result<RecollidaFeta> RecullLiniesSubAgent(Sessio& s, const LiquidacioSubAgentRecollida& l,
                                           const FiltreSeleccio& f);
