#pragma once

#include "XlsxCells.h"

#include <pugixml.hpp>

namespace office {

// Sets a column's width in the sheet's <cols>, splitting a range of columns that
// shared one setting.
void setWidth(pugi::xml_node worksheet, int column, double width);
// Hides a column or shows it again, in the same way.
void setHidden(pugi::xml_node worksheet, int column, bool hidden);
bool isHidden(pugi::xml_node worksheet, int column);
// Sets the used range that the sheet declares (<dimension>) to its cells'.
void setDimension(pugi::xml_node worksheet, const XlsxBounds& bounds);
// Marks the sheet's tab selected or not; true when that changed anything.
bool setTabSelected(pugi::xml_node worksheet, bool selected);

} // namespace office
