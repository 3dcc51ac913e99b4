#pragma once

#include "XlsxCells.h"
#include "XlsxRowSpill.h"

#include <functional>
#include <optional>

namespace office {

// The cells of a sheet of any length: the rows being written in memory, the
// rows left behind in a spill file, taken back when written again. Writers that
// go down the sheet keep a few hundred kilobytes in memory however many rows
// they write.
class XlsxSheetRows {
public:
    // The cell, made when missing. Starting a row past the ones in memory moves
    // those behind it to the spill when memory holds more than its share.
    XlsxCell& cell(int row, int column);
    // The row, made when missing, for a reader that fills it.
    XlsxRow& row(int number);
    // The cell as it stands; nullopt when the sheet has none there.
    std::optional<XlsxCell> find(int row, int column) const;
    // The texts, formulas and kept cells the rows refer to.
    XlsxCellStore& store() { return m_cells; }
    const XlsxCellStore& store() const { return m_cells; }

    // Calls `visit` on every row from the top; false when it stops or the spill
    // cannot be read.
    bool forEach(const std::function<bool(const XlsxRowView&)>& visit) const;
    // Moves the rows after `after` down by `count`, and makes the rows between
    // copies of row `after` without its values: its height and its cells'
    // styles. Formulas are the caller's to shift.
    void insertRowsAfter(int after, int count);
    XlsxBounds bounds() const;
    // Hides the row or shows it again; its height stays for when it shows.
    void setHidden(int number, bool hidden);
    bool isHidden(int number) const;

private:
    void bringBack(int row);
    void spillBefore(int row);

    XlsxCellStore m_cells;
    XlsxRowSpill m_spill;
    bool m_spilling = true; // false once the spill file could not be written
};

} // namespace office
