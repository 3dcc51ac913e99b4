#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <ranges>
#include <vector>

namespace office {

// One cell, small enough that a sheet of millions of them stays in memory. Texts,
// formulas and cells kept as read live in the store's side tables.
struct XlsxCell {
    enum class Kind : quint8 { Empty, Number, Boolean, SharedText, InlineText, Formula, Kept };

    double number = 0; // a number, or 1 and 0 for true and false
    qint32 column = 0;
    qint32 style = 0;
    qint32 index = 0; // in the shared texts, or in the store's texts, formulas or kept cells
    Kind kind = Kind::Empty;
};

// Written: a value, or a style of its own.
inline bool isWritten(const XlsxCell& cell)
{
    return cell.kind != XlsxCell::Kind::Empty || cell.style != 0;
}

inline bool hasValue(const XlsxCell& cell)
{
    return cell.kind != XlsxCell::Kind::Empty;
}

// The range of the written cells: first and last row and column; top 0 when none.
struct XlsxBounds {
    int top = 0, bottom = 0, left = 0, right = 0;

    void add(const XlsxBounds& other);
    void addRow(int number, const XlsxCell* begin, const XlsxCell* end);
};

struct XlsxRow {
    qint32 number = 0;
    QByteArray attributes; // as read, less r and spans: height, hidden, outline
    std::vector<XlsxCell> cells;
};

struct XlsxFormula {
    QString text;
    QVariant cached;
    // A result read from a template was worked out from cells that may have changed
    // since: it is read, not written back, so that the sheet's reader recalculates.
    bool cachedIsCurrent = true;
};

// A cell that this layer does not rewrite (an error value, a shared or array formula,
// rich text): its XML after "<c r=.. s=..", less a formula's result, and its value for
// reading.
struct XlsxKeptCell {
    QByteArray xml;
    QVariant value;
};

// The cells of a sheet by row and column. Writing in row order, left to right,
// appends; cells written out of order are put in their place.
class XlsxCellStore {
public:
    XlsxCell& cell(int row, int column);
    // The cell of a row of this store, made when missing.
    XlsxCell& cell(XlsxRow& row, int column);
    const XlsxCell* find(int row, int column) const;
    XlsxRow& row(int number);
    bool hasRow(int number) const { return m_rows.contains(number); }
    // The rows from the top.
    auto rows() const { return std::views::values(m_rows); }
    // The first row after `number`, or nullptr.
    const XlsxRow* rowAfter(int number) const;
    // Puts back a row taken out; there must be no row of its number.
    void putRow(XlsxRow row);
    // Takes out the rows numbered after `after` and before `before`, in order.
    template <typename Take> void takeRows(int after, int before, Take take)
    {
        auto it = m_rows.upper_bound(after);
        while (it != m_rows.end() && it->first < before) {
            m_cellCount -= it->second.cells.size();
            take(std::move(it->second));
            it = m_rows.erase(it);
        }
    }
    // The cells held, all rows together.
    size_t cellCount() const { return m_cellCount; }

    int addText(const QString& text);
    int addFormula(XlsxFormula formula);
    int addKept(XlsxKeptCell cell);
    const QString& text(int index) const { return m_texts[size_t(index)]; }
    const XlsxFormula& formula(int index) const { return m_formulas[size_t(index)]; }
    // Every formula of the sheet, to change them all at once.
    std::vector<XlsxFormula>& formulas() { return m_formulas; }
    const XlsxKeptCell& kept(int index) const { return m_kept[size_t(index)]; }

private:
    std::map<int, XlsxRow> m_rows;
    size_t m_cellCount = 0;
    std::vector<QString> m_texts;
    std::vector<XlsxFormula> m_formulas;
    std::vector<XlsxKeptCell> m_kept;
};

} // namespace office
