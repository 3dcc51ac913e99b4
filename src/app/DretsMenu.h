#pragma once

#include <QStringList>

// The entries and buttons of the main window that the rights string closes:
// an upper-case "D" at positions 1 to 12 closes the area of that position.
// Any other letter, and a position the string does not reach, leaves the area
// open; the windows apply "E" and "L" themselves.
QStringList ElementsTancats(const QString& accessos);
