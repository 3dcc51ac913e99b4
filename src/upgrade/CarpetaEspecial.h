#pragma once

#include <QString>

// The numbers of the special folders the program asks for.
enum CarpetaShell { CSIDL_FONTS = 20 };

// The path of a special folder of the user, ending in "/": on this platform
// the fonts folder (20) is the user's own, where fontconfig looks. A folder
// that cannot be told yields "/" alone.
QString CarpetaEspecial(int numero);

// The text up to, not including, its first NUL; the whole text without one.
QString TallaAlNul(const QString& text);
