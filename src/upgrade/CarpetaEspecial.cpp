/*
 * Asks Qt for a special folder's path, cuts it at its first NUL, trims it and makes sure it ends
 * in a separator.
 */
#include "CarpetaEspecial.h"

#include <QStandardPaths>

QString CarpetaEspecial(int numero)
{
    QString cami;
    if (numero == CSIDL_FONTS)
        cami = QStandardPaths::writableLocation(QStandardPaths::FontsLocation);
    cami = TallaAlNul(cami).trimmed();
    return cami.endsWith('/') || cami.endsWith('\\') ? cami : cami + '/';
}

QString TallaAlNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}
