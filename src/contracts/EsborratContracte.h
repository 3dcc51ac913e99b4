#pragma once

#include "db/Result.h"

#include <QStringList>

class Connexio;

// The refusal of a delete, its lines following.
inline const QString MissatgeRelacionsContracte =
    QStringLiteral("Antes de poder borrar el contrato ha de borrar los registros relacionados en:");

// The kinds of rows that still hang from the contract, each as its line of
// the refusal ("   - Colocación"), in the order they are checked; none when
// the contract may be deleted. Rows below those (breakdowns, sub-agents of a
// placement line) are not counted: they cannot be there without one counted.
Result<QStringList> RelacionsContracte(Connexio& c, const QString& codi);
