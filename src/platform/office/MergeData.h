#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The records of a mail merge: the field names, and per record its values in field order.
struct MergeData {
    QStringList fields;
    QList<QStringList> rows;

    // Position of a field: the exact name, else the name ignoring case and surrounding
    // blanks, as Word matches merge fields; -1 when there is none.
    int fieldIndex(const QString& name) const;
    // The record's value of the field at index; empty when the record is shorter.
    QString value(int row, int field) const;
};
