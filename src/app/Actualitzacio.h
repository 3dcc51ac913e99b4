#pragma once

#include <QString>

class Sessio;

// The start-up's side of taking up a new delivery. Each returns false when the
// program is to end.

// Takes up what was delivered into the data folder (`CamiDades`) before any
// database is opened: unpacks the update packages, takes newer templates, the
// template database and the manual into the resources folder and installs new
// fonts. The program itself comes from its package; a delivered one is only
// reported.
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
