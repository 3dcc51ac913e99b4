#pragma once

#include "db/Sentencia.h"
#include "documents/DocumentsBorder.h"

class Dialecte;

// The lines every bordereau document reads: those of the bordereau and of
// its sisters (same cedent, producer and date), each with its movement,
// breakdown row, contract, branch and placement line, under the names the
// documents read them by. A non-empty `tipus` or `ram` keeps the sisters of
// the bordereau's own contract type or branch; a non-empty `tipusBorder`
// those of that kind ("P", "S", "R"), and "S" adds `lPendents`, 1 for a
// claim not wholly paid. The reinsurer's and the intermediary's codes are
// Null for none, as AfegeixCodiBorder takes a code. Every value is bound.
//
// The lines come ordered by providing intermediary and reinsurer (those
// without one first), type and branch; for claims the settled before the
// pending, then the year; for reserves the year; then contract and
// movement. The documents cut them into runs of one intermediary and
// reinsurer as they walk them once.
Sentencia ConsultaLiniesBorder(const Dialecte& d, const BorderActual& border,
                               const QString& tipusBorder, const QString& tipus,
                               const QString& ram);

// Appends " AND " the column naming the company of the code, bound, or, for
// a code that names none (EsSenseCodi: empty or blanks, never a tab),
// naming none: Null, '' and ' ' alike, as a bordereau, a movement or a
// balance record without producer may keep it (Dialecte::SenseCodi).
void AfegeixCodiBorder(Sentencia& s, const Dialecte& d, const QString& columna,
                       const QString& codi);
