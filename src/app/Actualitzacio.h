#pragma once

#include "platform/Result.h"
#include "platform/Notices.h"

#include <QString>

class FasesActualitzacio;
class Sessio;

// The start-up's side of taking up a new delivery.

// Brings the database to the program's version; `VersioBD` still holds the
// stored version meanwhile. A database of a newer version is refused. Asks
// first, through `pregunta`, whether a backup has been made (No ends the
// program), then keeps the upgrade's log around its four phases: the data
// fixes before the structure change, the structure (with the template beside
// the program), the data fixes after it and the template's definition rows
// (with the template). A phase that fails ends it there (the phases tell
// their own failures): false, and the caller stores no version, so that the
// whole upgrade runs again at the next start. The failure, to be shown as an
// error, of a newer database or a log that cannot be made.
Result<bool> ActualitzaVersio(Sessio& s, bool BuidaComuns, FasesActualitzacio& fases,
                              const Asks& pregunta);

// The upgrade's log, "ConversioA" with the program's major and minor version,
// in the data folder: the program's folder is not the user's to write.
QString CamiLogActualitzacio(const Sessio& s);

// Appends one line, the date and time, ": " and the text, to the upgrade's log.
bool EscriuLogActualitzacio(const Sessio& s, const QString& text);

// What the start-up shows when another workstation holds the upgrade.
inline const QString MissatgeAltreLlocActualitza =
    QStringLiteral("Otro puesto está actualizando la base de datos. Vuelva a intentarlo en unos "
                   "minutos.");
