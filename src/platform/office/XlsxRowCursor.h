#pragma once

#include "SheetRowCursor.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

class QIODevice;
namespace office {
struct XlsxContext;
}

// A sheet read row by row as its part is inflated, for callers that go through
// it once from the top (an import): memory stays small however long the sheet.
// It reads the sheet as the file holds it, not cells written since it was
// opened. Made by XlsxWorkbook::rowCursor; the workbook must outlive it.
class XlsxRowCursor : public SheetRowCursor {
public:
    ~XlsxRowCursor() override;
    XlsxRowCursor(const XlsxRowCursor&) = delete;
    XlsxRowCursor& operator=(const XlsxRowCursor&) = delete;

    // Moves to the next row that holds a value; false past the last row, and on
    // a damaged part with errorString().
    bool next() override;
    // The row's number, from 1.
    int row() const override;
    // The last column of the row that holds a value.
    int columnCount() const;
    // A cell of the row (column from 1) as XlsxSheet::value gives it.
    QVariant value(int column) const override;
    // The row's values from column 1 to columnCount().
    QVariantList values() const;
    QString errorString() const override;

private:
    friend class XlsxWorkbook;
    struct Data;

    XlsxRowCursor(std::unique_ptr<QIODevice> part, const office::XlsxContext& context);
    bool nextSlice();

    std::unique_ptr<Data> m_data;
};
