#pragma once

#include <QDate>
#include <QVariant>

// The day a date column holds, as either engine hands it over: a date, a
// date and time, or ISO text (SQLite, and an aggregate such as MAX);
// invalid for Null.
inline QDate DataDeValor(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}
