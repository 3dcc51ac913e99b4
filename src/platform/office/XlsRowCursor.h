#pragma once

#include "SheetRowCursor.h"

#include <QVariantList>

// The sheet shown when a workbook of the binary .xls format (Excel 97 to 2003,
// and the BIFF5 of Excel 95) opens, read through FreeXL. The whole workbook is
// parsed when it opens; the cursor then walks the sheet's rows.
class XlsRowCursor : public SheetRowCursor {
public:
    ~XlsRowCursor() override;
    XlsRowCursor(const XlsRowCursor&) = delete;
    XlsRowCursor& operator=(const XlsRowCursor&) = delete;

    // A failure when the file is no .xls workbook FreeXL can read.
    static Result<std::unique_ptr<XlsRowCursor>> open(const QString& path);

    bool next() override;
    int row() const override { return m_row + 1; }
    QVariant value(int column) const override;
    QString errorString() const override { return m_error; }

private:
    explicit XlsRowCursor(const void* handle);
    QVariant cell(unsigned row, int column);

    const void* m_handle = nullptr;
    unsigned m_rows = 0;
    int m_columns = 0;
    int m_row = -1; // from 0, as FreeXL counts
    QVariantList m_values;
    QString m_error;
};
