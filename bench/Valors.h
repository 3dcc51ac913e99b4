#pragma once

#include "Oficina.h"

#include <QVariant>
#include <optional>

// Values as the columns take them. Flags are written as the program writes
// them: -1 for those set from check boxes, 1 for the status flags.
inline Import euros(qint64 e)
{
    return Import::deCentims(e * 100);
}
inline QVariant import(Import i)
{
    return i.variant();
}
inline QVariant flag(bool b)
{
    return b ? -1 : 0;
}
inline QVariant flagEstat(bool b)
{
    return b ? 1 : 0;
}
inline QVariant opcional(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}
inline QVariant opcional(const std::optional<int>& v)
{
    return v ? QVariant(*v) : QVariant();
}
inline QVariant lletra(char c)
{
    return QString(QChar(c));
}

// '' is "none" in every code column; a null QString would be written Null.
inline const QString& buit()
{
    static const QString b = QStringLiteral("");
    return b;
}
