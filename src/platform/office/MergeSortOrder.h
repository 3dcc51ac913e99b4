#pragma once

#include "platform/Result.h"
#include "platform/office/MergeData.h"

#include <QList>
#include <QString>

namespace office {

// The order in which a template wants its records merged: field names, each
// ascending or, with " DESC" after it, descending.
class MergeSortOrder {
public:
    // An order written as a list: "Codi, Import DESC".
    static MergeSortOrder fromList(const QString& list);
    // The clause after " ORDER BY" in a query that Word stored with a template.
    static MergeSortOrder fromQuery(const QString& query);

    bool isEmpty() const { return m_keys.isEmpty(); }
    // Sorts the records, equal ones keeping their order; a failure when a field
    // of the order is not in the data.
    Result<> apply(MergeData& data) const;

private:
    struct Key {
        QString field;
        bool descending = false;
    };

    QList<Key> m_keys;
};

} // namespace office
