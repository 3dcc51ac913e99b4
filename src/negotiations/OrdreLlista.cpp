/*
 * Turns the field chosen for a list into the ORDER BY clause its rows are read with.
 */
#include "OrdreLlista.h"

void OrdreLlista::ordena(const QString& camp)
{
    for (const QString& c : camps_) {
        if (c.compare(camp, Qt::CaseInsensitive) != 0) continue;
        // Must run before camp_ is replaced, or every choice would count as a repeat.
        descendent_ = c == camp_ && !descendent_;
        camp_ = c;
        return;
    }
}

QString OrdreLlista::clausula(const QStringList& clau) const
{
    const QString sentit = descendent_ ? " DESC" : "";
    QString sql = " ORDER BY " + camp_ + sentit;
    for (const QString& c : clau)
        sql += ", " + c + sentit;
    return sql;
}
