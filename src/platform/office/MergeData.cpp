/*
 * Finds the column of a field name and reads single values out of the records.
 */
#include "MergeData.h"

int MergeData::fieldIndex(const QString& name) const
{
    if (const int exact = int(fields.indexOf(name)); exact >= 0) return exact;
    const QString wanted = name.trimmed();
    // Of several loose matches the first wins.
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QString MergeData::value(int row, int field) const
{
    // The row must exist; the field may be -1.
    const QStringList& values = rows.at(row);
    return field >= 0 && field < values.size() ? values.at(field) : QString();
}
