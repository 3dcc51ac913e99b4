/*
 * Keeps a sheet's cells in rows ordered by number, each row's cells ordered by column with no
 * column twice. Searches rely on that order, so new cells and rows are put in their place when
 * made. m_cellCount follows each insertion. Texts, formulas and kept cells lie in lists of their
 * own, and a cell refers to them by index.
 */
#include "XlsxCells.h"

#include <algorithm>

namespace office {

namespace {

// The cell of the row, made when missing. Writers go left to right, so the last cell
// is tried before a search; a row is at most a sheet's 16,384 columns wide.
XlsxCell& findOrInsert(std::vector<XlsxCell>& cells, int column, size_t& count)
{
    if (cells.empty() || cells.back().column < column) {
        XlsxCell& made = cells.emplace_back();
        made.column = column;
        ++count;
        return made;
    }
    if (cells.back().column == column) return cells.back();
    // The last cell lies beyond `column` here, so the search always finds a place and `at` can be
    // read. An insertion moves cells, so references taken earlier into this row may no longer
    // hold.
    auto at = std::lower_bound(cells.begin(), cells.end(), column,
                               [](const XlsxCell& cell, int c) { return cell.column < c; });
    if (at->column != column) {
        at = cells.insert(at, XlsxCell{});
        at->column = column;
        ++count;
    }
    return *at;
}

} // namespace

void XlsxBounds::add(const XlsxBounds& other)
{
    // A top of 0 marks empty bounds, as rows count from 1. Taking it into the minimum would
    // wrongly stretch the area to row 0.
    if (other.top == 0) return;
    if (top == 0) {
        *this = other;
        return;
    }
    top = std::min(top, other.top);
    bottom = std::max(bottom, other.bottom);
    left = std::min(left, other.left);
    right = std::max(right, other.right);
}

// Widens the area by each written cell as a rectangle of one: rows 2 to 4 and columns 2 to 3, with
// a cell in row 5, column 1, become rows 2 to 5 and columns 1 to 3.
void XlsxBounds::addRow(int number, const XlsxCell* begin, const XlsxCell* end)
{
    for (const XlsxCell* cell = begin; cell != end; ++cell) {
        if (!isWritten(*cell)) continue;
        add({number, number, cell->column, cell->column});
    }
}

// Writers go down the sheet: the last row, or a row after it, needs no search.
XlsxRow& XlsxCellStore::row(int number)
{
    if (!m_rows.empty() && m_rows.rbegin()->first == number) return m_rows.rbegin()->second;
    const bool after = m_rows.empty() || m_rows.rbegin()->first < number;
    auto at = after ? m_rows.end() : m_rows.lower_bound(number);
    if (at == m_rows.end() || at->first != number)
        at = m_rows.emplace_hint(at, number, XlsxRow{number, {}, {}});
    return at->second;
}

XlsxCell& XlsxCellStore::cell(int row, int column)
{
    return findOrInsert(this->row(row).cells, column, m_cellCount);
}

// Saves the search for the row when many of its cells are written. The row must be one of this
// store, whose count grows with it.
XlsxCell& XlsxCellStore::cell(XlsxRow& row, int column)
{
    return findOrInsert(row.cells, column, m_cellCount);
}

// Walks the rows without trying the missing ones: starting from 0, with rows 1 and 5 stored, it
// gives 1, then 5, then null.
const XlsxRow* XlsxCellStore::rowAfter(int number) const
{
    const auto it = m_rows.upper_bound(number);
    return it == m_rows.end() ? nullptr : &it->second;
}

// The cells must already be in column order. The row's number must be new to the store, since
// emplace() leaves an existing row as it is.
void XlsxCellStore::putRow(XlsxRow row)
{
    m_cellCount += row.cells.size();
    // Copied first, because `row` may be moved from before the other argument is read.
    const int number = row.number;
    m_rows.emplace(number, std::move(row));
}

// Unlike cell(), makes nothing: a missing row or cell gives null.
const XlsxCell* XlsxCellStore::find(int row, int column) const
{
    const auto found = m_rows.find(row);
    if (found == m_rows.end()) return nullptr;
    const std::vector<XlsxCell>& cells = found->second.cells;
    const auto at = std::lower_bound(cells.begin(), cells.end(), column,
                                     [](const XlsxCell& cell, int c) { return cell.column < c; });
    return at != cells.end() && at->column == column ? &*at : nullptr;
}

// Returns the position that the cell keeps as its index. Equal texts are not merged.
int XlsxCellStore::addText(const QString& text)
{
    m_texts.push_back(text);
    return int(m_texts.size() - 1);
}

int XlsxCellStore::addFormula(XlsxFormula formula)
{
    m_formulas.push_back(std::move(formula));
    return int(m_formulas.size() - 1);
}

int XlsxCellStore::addKept(XlsxKeptCell cell)
{
    m_kept.push_back(std::move(cell));
    return int(m_kept.size() - 1);
}

} // namespace office
