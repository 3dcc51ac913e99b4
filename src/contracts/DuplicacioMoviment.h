#pragma once

#include "platform/Result.h"
#include "platform/Notices.h"

#include <QString>

class RowSet;
class Sessio;

// A recurring premium is entered by copying a movement: the copy repeats the
// source under the contract's next movement number and new general numbers,
// with its breakdown rows, and is born open: not duplicated, modifiable, not
// cancelled, not claimed, not settled. The source is marked with the copy's
// number and cannot be copied again.

inline const QString MissatgeJaDuplicat =
    QStringLiteral("No se puede duplicar un movimiento ya duplicado previamente");

// What the copy takes from the contract's header, not from its source.
struct CapcaleraMoviment {
    QString Codi;
    QString CodiCedent;
    QString CodiDovrel;
};

// Copies the current movement of `moviments` (the contract's movements, every
// column). Its general numbers are taken first, on a connection of their own;
// then the mark, the copy and its breakdown land together or not at all. On
// success the row set stands on the copy; on a failure it is read again and
// stands on the source, as the database holds them. Returns the copy's
// NumMoviment. A row that cannot be begun is asked about through `reintenta`;
// `avisos` gets what the user is to be told besides the outcome, in order: a
// counter's wrap, or why a counter gave no number (the failure then has no
// text of its own).
Result<qint64> DuplicaMoviment(Sessio& s, RowSet& moviments, const CapcaleraMoviment& capcalera,
                               const Asks& reintenta, Notices& avisos);
