#pragma once

#include "platform/Result.h"
#include "platform/office/XlsxCellRef.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QIODevice;
namespace office {
struct XlsxCell;
struct XlsxContext;
} // namespace office

// A change of the font of a part of a cell's text.
struct XlsxTextFont {
    bool italic = false;
    double size = 0; // in points; 0 keeps the cell's
};

// One worksheet of an XlsxWorkbook, which owns it. Cells keep the format they have
// in a template unless a format is set; dates get a date format when they have none.
class XlsxSheet {
public:
    ~XlsxSheet();
    XlsxSheet(const XlsxSheet&) = delete;
    XlsxSheet& operator=(const XlsxSheet&) = delete;

    // The name on the sheet's tab.
    QString name() const { return m_name; }

    // Writes a value: QString as text, a number (also a type of the program's
    // that converts to double, as amounts do), bool, QDate or QDateTime; a null
    // value or an empty text leaves the cell empty.
    void setValue(const XlsxCellRef& cell, const QVariant& value);
    // Writes a formula ("SUM(A1:A9)", with or without "="). A cached value is shown by
    // LibreOffice as it stands, without recalculating: give it only when it is the
    // formula's true result.
    void setFormula(const XlsxCellRef& cell, const QString& formula,
                    const QVariant& cachedValue = {});
    // Sets a number format code such as "#,##0.00 €;-#,##0.00 €;0.00 €" or "dd/mm/yyyy".
    void setNumberFormat(const XlsxCellRef& cell, const QString& format);
    // Sets the cell's font bold.
    void setBold(const XlsxCellRef& cell);
    // Writes the characters of a text cell from `from` (from 0) for `length`
    // in another font (italic, a size); the rest of the
    // text, and whatever the change does not name, keep the cell's font.
    // Nothing for a cell that holds no text.
    void setTextFont(const XlsxCellRef& cell, int from, int length, const XlsxTextFont& font);
    // Sets a column's width, in characters of the default font.
    void setColumnWidth(int column, double width);
    // Hides a column or shows it again; its width is kept for when it shows.
    void setColumnHidden(int column, bool hidden = true);
    bool isColumnHidden(int column) const;
    // Hides a row (no height) or shows it again, its height kept.
    void setRowHidden(int row, bool hidden = true);
    bool isRowHidden(int row) const;

    // Inserts `count` rows below `row`, as a user inserting rows there: the
    // rows below move down with their cells, the formulas of the sheet that
    // refer to them follow them (a range that reaches past `row` grows), and the
    // new rows take the height and the cell formats of `row`, without values.
    void insertRowsAfter(int row, int count = 1);

    // Thin continuous lines on the cells of the range from `first` to `last`:
    // around it (Outline), between its columns (InsideVertical) and between its
    // rows (InsideHorizontal). Lines a cell already has stay.
    enum Borders { Outline = 1, InsideVertical = 2, InsideHorizontal = 4, AllBorders = 7 };
    void setBorders(const XlsxCellRef& first, const XlsxCellRef& last, int borders);
    // The edges of the cell that show a line: office::CellEdge flags
    // (left 1, right 2, top 4, bottom 8).
    int cellEdges(const XlsxCellRef& cell) const;

    // The cell's value: QString, double, bool, QDate, QDateTime (a date format with a
    // time), or null when empty. A formula gives the value it had when saved.
    QVariant value(const XlsxCellRef& cell) const;
    // The cell's formula as written, with "=" before it; empty when it has none.
    QString formula(const XlsxCellRef& cell) const;
    // The last row and column that hold a value.
    int rowCount() const;
    int columnCount() const;
    // Every value, a list per row from row 1, each as long as columnCount().
    QList<QVariantList> values() const;

private:
    friend class XlsxWorkbook;
    struct Data;

    XlsxSheet(office::XlsxContext& context, QString name);
    Result<> load(QIODevice& part);
    bool write(QIODevice& out) const;
    bool isModified() const { return m_modified; }
    void setName(const QString& name) { m_name = name; }
    void setTabSelected(bool selected);
    QVariant valueOf(const office::XlsxCell& cell) const;
    void setDateStyle(int& style, bool withTime);

    office::XlsxContext& m_context;
    QString m_name;
    std::unique_ptr<Data> m_data;
    bool m_modified = false;
};
