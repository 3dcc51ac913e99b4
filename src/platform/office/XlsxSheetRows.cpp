/*
 * Holds a sheet's rows partly in memory and partly in a spill, and hides the difference from
 * callers. Access for writing goes through cell and row, which first bring a spilled row back or,
 * for a new row further down, may push earlier rows out. Lookups ask memory before the spill, and
 * forEach merges the two by row number. Rows go into the spill in ascending order, and its last
 * row number decides which of the two paths a request takes.
 */
#include "XlsxSheetRows.h"

#include <limits>

namespace office {

namespace {

// About three quarters of a megabyte of cells.
constexpr size_t kCellsHeld = 32 * 1024;

// Where a row's attribute `hidden` stands among its attributes, and its
// length with its value; 0 when it has none.
constexpr QByteArrayView kHidden = R"( hidden=")";

// In the attributes ht="20" hidden="1", led by a space, the match starts at 8 and is 11 long, its
// own leading space and closing quote included. Without a closing quote it runs to the end.
std::pair<qsizetype, qsizetype> hiddenAttribute(const QByteArray& attributes)
{
    const qsizetype at = attributes.indexOf(kHidden);
    if (at < 0) return {0, 0};
    const qsizetype end = attributes.indexOf('"', at + kHidden.size());
    return {at, end < 0 ? attributes.size() - at : end + 1 - at};
}

XlsxRowView viewOf(const XlsxRow& row)
{
    // The view points at the row's own cells, so it holds only while the row and its cell list
    // stay unchanged.
    return {row.number, row.attributes, row.cells.data(), int(row.cells.size())};
}

} // namespace

XlsxCell& XlsxSheetRows::cell(int row, int column)
{
    // Up to the spill's last row the wanted row may be spilled; past it, a row not in memory is a
    // new one, the only moment when rows are pushed out.
    if (row <= m_spill.lastRow())
        bringBack(row);
    else if (!m_cells.hasRow(row))
        spillBefore(row);
    return m_cells.cell(row, column);
}

XlsxRow& XlsxSheetRows::row(int number)
{
    if (number <= m_spill.lastRow())
        bringBack(number);
    else if (!m_cells.hasRow(number))
        spillBefore(number);
    return m_cells.row(number);
}

void XlsxSheetRows::bringBack(int row)
{
    XlsxRow taken;
    // A row already in memory is the current one and must not be replaced from the spill. When
    // neither has it, nothing happens here and the caller makes it.
    if (!m_cells.hasRow(row) && m_spill.take(row, taken)) m_cells.putRow(std::move(taken));
}

// Only rows after the spill's last go to it, so that it stays in order; rows
// brought back stay in memory.
void XlsxSheetRows::spillBefore(int row)
{
    // The limit counts cells, not rows, and is checked only when a new row starts, so one wide row
    // may go past it.
    if (!m_spilling || m_cells.cellCount() < kCellsHeld) return;
    // A row the file would not take stays in the spill's memory.
    m_cells.takeRows(m_spill.lastRow(), row, [this](XlsxRow&& taken) {
        if (!m_spill.append(taken)) m_spilling = false;
    });
}

void XlsxSheetRows::setHidden(int number, bool hidden)
{
    QByteArray& attributes = row(number).attributes;
    // The old attribute goes first, so that hiding a row twice does not leave it with two.
    if (const auto [at, size] = hiddenAttribute(attributes); size > 0) attributes.remove(at, size);
    if (hidden) attributes += R"( hidden="1")";
}

bool XlsxSheetRows::isHidden(int number) const
{
    QByteArray attributes;
    XlsxRow spilled;
    // The first held row after number - 1 is the row itself or a later one, hence the check of its
    // number.
    if (const XlsxRow* held = m_cells.rowAfter(number - 1); held && held->number == number)
        attributes = held->attributes;
    else if (number <= m_spill.lastRow() && m_spill.find(number, spilled))
        attributes = spilled.attributes;
    const auto [at, size] = hiddenAttribute(attributes);
    return size > 0 && attributes.at(at + kHidden.size()) != '0' &&
           attributes.mid(at + kHidden.size(), 5) != "false";
}

std::optional<XlsxCell> XlsxSheetRows::find(int row, int column) const
{
    if (const XlsxCell* cell = m_cells.find(row, column)) return *cell;
    XlsxRow spilled;
    if (row > m_spill.lastRow() || !m_spill.find(row, spilled)) return std::nullopt;
    for (const XlsxCell& cell : spilled.cells)
        if (cell.column == column) return cell;
    return std::nullopt;
}

bool XlsxSheetRows::forEach(const std::function<bool(const XlsxRowView&)>& visit) const
{
    const XlsxRow* held = m_cells.rowAfter(0);
    // The held position is kept between calls: with rows 3 and 9 in memory and 5 spilled, the
    // visits go 3, 5, 9.
    const auto heldBefore = [&](int number) {
        for (; held && held->number < number; held = m_cells.rowAfter(held->number))
            if (!visit(viewOf(*held))) return false;
        return true;
    };
    if (!m_spill.isEmpty() && !m_spill.forEach([&](const XlsxRowView& spilled) {
            return heldBefore(spilled.number) && visit(spilled);
        }))
        return false;
    return heldBefore(std::numeric_limits<int>::max());
}

void XlsxSheetRows::insertRowsAfter(int after, int count)
{
    // The rows that move are all taken into memory, where they are renumbered.
    std::vector<int> spilled;
    if (after < m_spill.lastRow())
        m_spill.forEach([&](const XlsxRowView& row) {
            if (row.number > after) spilled.push_back(row.number);
            return true;
        });
    // The numbers are gathered first, so that no row is taken from the spill while it is being
    // walked.
    for (const int number : spilled)
        bringBack(number);
    std::vector<XlsxRow> moved;
    m_cells.takeRows(after, std::numeric_limits<int>::max(),
                     [&moved](XlsxRow&& row) { moved.push_back(std::move(row)); });
    // All moved rows are out of the store before the first goes back. With count 2, row 5 becomes
    // 7 and cannot land on an old row 7 still waiting to move.
    for (XlsxRow& row : moved) {
        row.number += count;
        m_cells.putRow(std::move(row));
    }
    // When row `after` does not exist the model stays empty, and the new rows get neither
    // attributes nor cells.
    XlsxRow model;
    if (m_cells.hasRow(after))
        model = m_cells.row(after);
    else if (after > 0 && after <= m_spill.lastRow())
        m_spill.find(after, model);
    for (int i = 1; i <= count; ++i) {
        XlsxRow copy{after + i, model.attributes, {}};
        for (const XlsxCell& cell : model.cells)
            if (cell.style != 0) copy.cells.push_back({.column = cell.column, .style = cell.style});
        m_cells.putRow(std::move(copy));
    }
}

XlsxBounds XlsxSheetRows::bounds() const
{
    XlsxBounds all = m_spill.bounds();
    for (const XlsxRow& row : m_cells.rows())
        all.addRow(row.number, row.cells.data(), row.cells.data() + row.cells.size());
    return all;
}

} // namespace office
