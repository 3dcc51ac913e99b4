#pragma once

#include <QString>

class Sessio;

// The start-up's side of taking up a new delivery. Each returns false when the
// program is to end.

// Refreshes the program's files from the data folder (`CamiDades`) before any
// database is opened. Nothing is delivered that way on this platform yet: the
// program's files come from its package.
bool ActualitzaFitxers(Sessio& s);

// Brings the database to the program's version; `VersioBD` still holds the
// stored version meanwhile. Asks first whether a backup has been made (No ends
// the program) and keeps the upgrade's log.
bool ActualitzaVersio(Sessio& s, bool BuidaComuns);

// The upgrade's log, "ConversioA" with the program's major and minor version,
// in the data folder: the program's folder is not the user's to write.
QString CamiLogActualitzacio(const Sessio& s);

// Appends one line, the date and time, ": " and the text, to the upgrade's log.
bool EscriuLogActualitzacio(const Sessio& s, const QString& text);
