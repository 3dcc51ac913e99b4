/*
 * Splits a version text at its first dot and takes each side's leading digits: "4.10b" gives 4 and
 * 10.
 */
#include "NumeroVersio.h"

namespace {

int digitsInicials(QStringView part)
{
    part = part.trimmed();
    qsizetype n = 0;
    // Six digits cannot overflow toInt, and the 128 limit excludes digits of other scripts.
    while (n < part.size() && n < 6 && part[n].isDigit() && part[n].unicode() < 128)
        ++n;
    return n == 0 ? 0 : part.left(n).toInt();
}

} // namespace

NumeroVersio LlegeixVersio(const QString& text)
{
    const qsizetype punt = text.indexOf('.');
    if (punt < 0) return {digitsInicials(text), 0};
    return {digitsInicials(QStringView(text).left(punt)),
            digitsInicials(QStringView(text).mid(punt + 1))};
}
