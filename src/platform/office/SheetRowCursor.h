#pragma once

#include "platform/Result.h"

#include <QString>
#include <QVariant>

#include <memory>

// A worksheet read once from the top, row by row, whatever the format of its
// workbook. Cells come as the workbook readers give them: QString, double,
// bool, QDate, QDateTime (a date format with a time), or null when empty; a
// number is a date when its cell's format shows a date.
class SheetRowCursor {
public:
    virtual ~SheetRowCursor() = default;

    // Moves to the next row that holds a value; false past the last row, and
    // on a damaged file with errorString().
    virtual bool next() = 0;
    // The row's number, from 1.
    virtual int row() const = 0;
    // A cell of the row, column from 1.
    virtual QVariant value(int column) const = 0;
    virtual QString errorString() const = 0;
};

// The sheet shown when the workbook at `path` is opened: an .xlsx workbook, or
// one of the older binary .xls format, told apart by their contents; a failure
// when the file cannot be read as either.
Result<std::unique_ptr<SheetRowCursor>> openActiveSheet(const QString& path);
