#pragma once

#include "db/Fila.h"
#include "platform/Result.h"
#include "db/RowSet.h"

#include <QSqlQuery>
#include <memory>

namespace rowset_detail {

// The rows of a query that ran, each value in the form the row set keeps for
// its field's class. Where the engine's own result is within reach the values
// are read from it directly into the row, a text met before in its column
// shared rather than read again; otherwise through the query.
class LectorFiles {
public:
    // What the rows hold beyond numbers goes into `valors`.
    LectorFiles(QSqlQuery& q, const QList<CampInfo>& camps, Valors& valors);
    ~LectorFiles();
    LectorFiles(const LectorFiles&) = delete;
    LectorFiles& operator=(const LectorFiles&) = delete;

    // Moves to the next row: false after the last one, the engine's failure
    // when the rows end early.
    Result<bool> seguent();
    // The row's values into `f`, a row of as many.
    void llegeix(Fila& f);

    class Font;

private:
    std::unique_ptr<Font> font_;
};

} // namespace rowset_detail
