#pragma once

#include "platform/Result.h"

#include <QString>
#include <QVariant>

class Connexio;
class RowSet;

// The two copies of a contract that the contract window offers: its renewal
// into the next year and its next layer, which starts where the current
// layer's cover ends. The header row and the rows of the related tables
// (placement lines, capitals, claims and billing history, claim limits,
// sub-agents) are copied under the new code; movements, clauses, dictionary
// values, linked files and the sub-agents of placement lines are not.

// The code of the copy of the header set's current contract: origin, branch,
// risk in 7 digits, the year's last two digits, layer in 2 digits and type.
QString CodiContracteDuplicat(const RowSet& capcalera, bool renova);

// Copies the current contract of `capcalera` (a row set over all of CapcaComu,
// not being edited); the new header joins the row set. Returns the new code.
// Refused when that contract exists already ("Este contrato ya está renovado",
// "El siguiente tramo de este contrato ya existe") or the copy failed: all of
// it lands or none, and the row set is read again, standing on the contract it
// stood on. The refusal's text is the message the window shows.
Result<QString> DuplicaContracte(RowSet& capcalera, bool renova);

// Adds and saves one row to `desti` holding `nouCodi` in its first column and
// the values of the other columns of `origen`'s current row, by position.
// Refused, the row dropped, when it could not be added or saved.
Result<> CopiaRegistre(const RowSet& origen, RowSet& desti, const QVariant& nouCodi);

// Copies the rows of `taula` whose `campCodi` holds `codiAntic` under `codiNou`,
// which goes into the table's first column. The table and column must be the
// program's; refused when a row could not be copied.
Result<> CopiaRegistresRelacionats(Connexio& c, const QString& taula, const QString& codiAntic,
                                   const QString& codiNou, const QString& campCodi);
