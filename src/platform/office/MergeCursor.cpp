/*
 * Resolves a field name to a column through a cache filled on first use, and gathers the names
 * without one.
 */
#include "MergeCursor.h"

namespace office {

QString MergeCursor::value(const QString& field)
{
    auto known = m_columns.constFind(field);
    // A -1 is cached too, so a missing name is searched for once.
    if (known == m_columns.cend()) known = m_columns.insert(field, m_data.fieldIndex(field));
    const int column = *known;
    if (column < 0) {
        m_unknown.insert(field);
        return {};
    }
    return atEnd() ? QString() : m_data.value(int(m_row), column);
}

QStringList MergeCursor::unknownFields() const
{
    QStringList names(m_unknown.cbegin(), m_unknown.cend());
    names.sort();
    return names;
}

} // namespace office
