#pragma once

#include <QString>

#include <pugixml.hpp>

namespace office {

// What moves when rows are inserted into a sheet: every reference of a
// formula on this sheet to a row after `after` goes down by `count` rows; a
// reference fixed with "$" moves too, as it does when a user inserts rows. A
// range that reaches past `after` grows. References to other sheets, inside
// texts, and whole rows or columns (without a column and a row both) stay as
// they are.
QString shiftFormulaRows(const QString& formula, int after, int count);

// The same for the frame of the sheet: its merged cells and the ranges of
// its conditional formats and data validations.
void shiftFrameRows(pugi::xml_node worksheet, int after, int count);

} // namespace office
