#pragma once

#include "platform/office/MergeData.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <algorithm>

namespace office {

// The record that merge fields take their values from; a NEXT field moves it on.
class MergeCursor {
public:
    explicit MergeCursor(const MergeData& data)
        : m_data(data)
    {
    }

    bool atEnd() const { return m_row >= m_data.rows.size(); }
    // The records from the current one to the last.
    qsizetype left() const { return std::max<qsizetype>(m_data.rows.size() - m_row, 0); }
    void next() { ++m_row; }
    void toLast() { m_row = std::max<qsizetype>(m_data.rows.size() - 1, 0); }
    // The current record's value of the field; empty past the last record or for a
    // name that the data does not have, which is remembered.
    QString value(const QString& field);
    QStringList unknownFields() const;

private:
    const MergeData& m_data;
    qsizetype m_row = 0;
    // Each name's column, looked for among the data's names once: a look
    // for every field of every record would grow with the names times the
    // fields.
    QHash<QString, int> m_columns;
    QSet<QString> m_unknown;
};

} // namespace office
