#pragma once

#include "platform/Result.h"

#include <QList>
#include <QString>
#include <QVariant>

class Connexio;
class RowSet;
class Sessio;

// The rows of a contract's detail tabs that the contract window changes
// itself rather than through an editor: the links to the clause catalogue,
// the movements deleted in bulk and the disk file of a linked file.

// How a clause link went: made, or the contract had the clause already.
enum class VincleClausula { Fet, JaHiEra };
Result<VincleClausula> VinculaClausula(Connexio& c, const QString& codiContracte,
                                       const QVariant& codiClausula);
Result<> DesvinculaClausula(Connexio& c, const QString& codiContracte,
                            const QVariant& codiClausula);

// Moves the contract's movements to the one of that number; false, standing
// past the last, when there is none.
bool VesAMoviment(RowSet& moviments, qint64 numMoviment);

struct MovimentRefusat {
    qint64 numMoviment;
    Failure motiu;
};
struct EsborratMoviments {
    int esborrats = 0;
    // Those the database kept: their breakdown rows are named by a
    // bordereau or a settlement line.
    QList<MovimentRefusat> refusats;
};

// Deletes the movements of these numbers that are still modifiable, each
// with its breakdown rows and its change history. A movement is deleted
// whole or not at all: one the database refuses stays as it was, with its
// breakdown, and the others go on. A movement no longer modifiable
// (finalised in a bordereau, settled, claimed) is left silently. All of it
// is one transaction; when that cannot be begun or confirmed, nothing was
// deleted and the caller reads the movements again.
Result<EsborratMoviments> EsborraMoviments(Sessio& s, RowSet& moviments,
                                           const QList<qint64>& numeros);

// Deletes the disk file of a linked file. A missing file is no error; a path
// that is not a regular file (a folder), or a file that cannot be deleted,
// is.
Result<> EsborraFitxerDisc(const QString& cami);
