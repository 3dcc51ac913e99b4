/*
 * Builds a sort order from text and sorts records by it. A query is cut down to the list after its
 * clause, and fromList() makes a key of each part that names a field. Before any record moves,
 * apply() finds the column of every key, so a failure leaves the data in its old order. Records
 * are then compared key by key until one differs.
 */
#include "MergeSortOrder.h"

#include <QLocale>

#include <algorithm>

namespace office {

namespace {

QString unquotedName(QString name)
{
    name = name.trimmed();
    // Two characters at least, so that a lone quote is not taken for both ends of a pair.
    const bool quoted = name.size() >= 2 && ((name.front() == u'`' && name.back() == u'`') ||
                                             (name.front() == u'[' && name.back() == u']') ||
                                             (name.front() == u'"' && name.back() == u'"'));
    return quoted ? name.mid(1, name.size() - 2) : name;
}

bool cutWord(QString& text, QLatin1StringView word)
{
    if (!text.endsWith(word, Qt::CaseInsensitive)) return false;
    text.chop(word.size());
    return true;
}

// Numbers compare by value, anything else as the user's locale sorts text.
int compareValues(const QString& a, const QString& b)
{
    bool aNumber = false;
    bool bNumber = false;
    // The C locale reads a decimal point whatever the user's settings. "9" sorts before "10" as a
    // number, while an empty value is no number and makes the pair compare as text.
    const double x = QLocale::c().toDouble(a.trimmed(), &aNumber);
    const double y = QLocale::c().toDouble(b.trimmed(), &bNumber);
    if (aNumber && bNumber) return x < y ? -1 : (y < x ? 1 : 0);
    return a.localeAwareCompare(b);
}

} // namespace

MergeSortOrder MergeSortOrder::fromList(const QString& list)
{
    MergeSortOrder order;
    for (QString part : list.split(u',', Qt::SkipEmptyParts)) {
        part = part.trimmed();
        Key key;
        // The direction goes before the quotes, which end the text only once it is cut: `[Import]
        // DESC` becomes `[Import]`, then Import. The blank in the word leaves a name that merely
        // ends in "desc" whole.
        key.descending = cutWord(part, QLatin1StringView(" DESC"));
        if (!key.descending) cutWord(part, QLatin1StringView(" ASC"));
        key.field = unquotedName(part);
        if (!key.field.isEmpty()) order.m_keys.append(key);
    }
    return order;
}

MergeSortOrder MergeSortOrder::fromQuery(const QString& query)
{
    const QLatin1StringView clause(" ORDER BY");
    const qsizetype at = query.indexOf(clause, 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    QString list = query.mid(at + clause.size()).trimmed();
    // A semicolon left here would hide a closing DESC or become part of the last name.
    while (list.endsWith(u';'))
        list.chop(1);
    return fromList(list);
}

Result<> MergeSortOrder::apply(MergeData& data) const
{
    QList<int> columns;
    for (const Key& key : m_keys) {
        const int column = data.fieldIndex(key.field);
        if (column < 0)
            return Failure(QStringLiteral("El orden de combinación nombra un campo que no está "
                                          "en los datos: %1")
                               .arg(key.field));
        columns.append(column);
    }
    auto less = [&](const QStringList& a, const QStringList& b) {
        for (qsizetype k = 0; k < columns.size(); ++k) {
            const int c = columns.at(k);
            // A record too short for the column compares as an empty value.
            const int order = compareValues(a.value(c), b.value(c));
            if (order != 0) return m_keys.at(k).descending ? order > 0 : order < 0;
        }
        // Records equal in every key are not less than each other, which is how the stable sort
        // keeps their order.
        return false;
    };
    std::stable_sort(data.rows.begin(), data.rows.end(), less);
    return {};
}

} // namespace office
