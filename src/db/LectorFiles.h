#pragma once

#include "db/Result.h"
#include "db/RowSet.h"

#include <QSqlQuery>
#include <memory>

namespace rowset_detail {

// The rows of a query that ran, each value in the form the row set keeps for
// its field's class. Where the engine's own result is within reach the values
// are read from it directly, a text met before in its column shared rather
// than read again; otherwise through the query.
class LectorFiles {
public:
    LectorFiles(QSqlQuery& q, const QList<CampInfo>& camps);
    ~LectorFiles();
    LectorFiles(const LectorFiles&) = delete;
    LectorFiles& operator=(const LectorFiles&) = delete;

    // Moves to the next row; false after the last one or on a failure.
    bool seguent();
    QVariant valor(int i);
    // Why the rows ended early; empty when all were read.
    const Failure& failure() const { return failure_; }

    class Font;

private:
    std::unique_ptr<Font> font_;
    Failure failure_;
};

} // namespace rowset_detail
