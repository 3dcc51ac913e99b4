#pragma once

#include "platform/Result.h"

#include <QString>

class Connexio;
class RowSet;
class Sessio;

// A file linked to a contract (LlistaFitxers) or to a negotiation
// (NegociacionsFitxers): its full path and a description, numbered
// (Comptador) within its code, saved with the change history under the
// table's name.

QString TaulaFitxers(bool negociacio);

inline const QString MissatgeSenseFitxer = QStringLiteral("Es obligatorio indicar un fichero");

// The number the code's next file takes in its table: its highest + 1, 1 for
// its first.
Result<qint64> SeguentComptadorFitxer(Connexio& c, bool negociacio, const QString& codi);

// Saves the path, as typed, and the description (which may be empty) with
// their history: when `nou`, as a new row of `tDades` under `codi` numbered
// after its highest; otherwise into the current row. A path of blanks is
// refused with MissatgeSenseFitxer, writing nothing; a save that fails leaves
// the row set as it was.
Result<> DesaFitxerEnllacat(Sessio& s, RowSet& tDades, bool negociacio, bool nou,
                            const QString& codi, const QString& cami, const QString& descripcio);

// The file chooser remembers the folder of the last file picked, for every
// user of the workstation and for contracts and negotiations alike; before
// the first pick it opens in the data folder.
QString CarpetaDefecteFitxers(const QString& camiDades);
// Remembers the folder of a file picked: "/" for a file at the root.
void RecordaCarpetaFitxers(const QString& fitxer);
// Where the chooser opens: on the file the path box names, when it names
// one; otherwise in the remembered folder.
QString IniciTriaFitxer(const QString& caixa, const QString& camiDades);
