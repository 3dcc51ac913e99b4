#pragma once

#include "masters/Mestres.h"

class Connexio;
class Llancador;

// The clause catalogue: the number a new clause takes, what keeps one from
// being deleted, and its annex file.

// The highest number + 1, 1 for the first.
Result<qint64> SeguentCodiClausula(Connexio& c);

// The links of contracts to a clause.
const QList<Referencia>& ReferenciesClausula();

// Where the annex chooser starts: the annex's own path, or the home folder
// when there is none.
QString CarpetaAnnex(const QString& cami);

// Opens the annex with the desktop's program for its type. False, and nothing
// done, when the path is blank or names no file.
bool ObreAnnex(Llancador& llancador, const QString& cami);
