#pragma once

#include <QString>

// A cell's place in a sheet: row and column counted from 1, given as numbers or as
// an A1 reference such as "B3" or "$B$3". An unreadable reference is not valid.
class XlsxCellRef {
public:
    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;

    XlsxCellRef(int row, int column);
    // Not explicit, so that a call reads as a sheet does: setValue("B3", value).
    XlsxCellRef(const QString& a1);
    XlsxCellRef(const char* a1);

    int row() const { return m_row; }
    int column() const { return m_column; }
    // Whether the place is inside a sheet's 1,048,576 rows and 16,384 columns.
    bool isValid() const;
    // The A1 reference without "$": "AA10".
    QString toA1() const;

    // The column's letters: 1 is "A", 27 is "AA".
    static QString columnName(int column);

private:
    int m_row = 0;
    int m_column = 0;
};
