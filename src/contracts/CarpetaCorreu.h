#pragma once

#include <QString>
#include <optional>

class RowSet;
class Sessio;

// The mail folder linked to a contract or a negotiation. The link is a
// folder path or a URL (`carpeta`) with the kind of location (`magatzem`:
// "Carpeta" or "URL"), opened with the desktop's program for it. Links stored
// by the office's former mail program carry that program's identifiers
// instead: they are kept as they are and reported as not openable.
inline const QString MagatzemCarpeta = QStringLiteral("Carpeta");
inline const QString MagatzemUrl = QStringLiteral("URL");

// With both parts given, opens the folder. Otherwise lets the user choose a
// folder and hands it back in the two parts (both empty when the user
// cancels), opening it too unless `assigna`. False, after telling the user,
// when the folder cannot be opened.
bool ObreCarpetaOutlook(Sessio& sessio, QString& carpeta, QString& magatzem, bool assigna);

// The two steps of a window whose record (the current row of `fila`) links
// a mail folder in CarpetaOutlook1 and CarpetaOutlook2. Assigning lets the
// user choose a folder and writes it into the row being edited, both Null
// when the user cancels (the record's save stores them); it returns whether
// a folder is linked now, nullopt when nothing changed. Opening shows the
// linked folder; nothing without one.
std::optional<bool> AssignaCarpetaCorreu(Sessio& sessio, RowSet& fila);
void ObreCarpetaCorreu(Sessio& sessio, const RowSet& fila);
