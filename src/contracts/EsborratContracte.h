#pragma once

#include "platform/Result.h"

#include <QStringList>
#include <span>

class Connexio;

// A kind of row that hangs from a record by its code: the table, the column
// that holds the code, and the name the refusal of a delete gives it.
struct RelacioRegistre {
    const char* taula;
    const char* clau;
    const char* linia;
};

// The kinds of `relacions` that hold rows under `codi`, each as its line of
// the refusal ("   - Colocación"), in the order given; none when the record
// may be deleted.
Result<QStringList> RegistresRelacionats(Connexio& c, const QString& codi,
                                         std::span<const RelacioRegistre> relacions);

// The refusal of a contract's delete, its lines following.
inline const QString MissatgeRelacionsContracte =
    QStringLiteral("Antes de poder borrar el contrato ha de borrar los registros relacionados en:");

// The kinds of rows that still hang from the contract, as above. Rows below
// those (breakdowns, sub-agents of a placement line) are not counted: they
// cannot be there without one counted.
Result<QStringList> RelacionsContracte(Connexio& c, const QString& codi);
