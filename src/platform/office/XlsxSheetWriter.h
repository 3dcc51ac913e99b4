#pragma once

#include "XlsxCells.h"

#include <pugixml.hpp>

class QIODevice;

namespace office {

// Writes a worksheet part: the frame's text, with the cells written row by row in
// place of the frame's marker, never the whole part in memory at once.
bool writeWorksheet(QIODevice& out, const pugi::xml_document& frame, const XlsxCellStore& cells);

} // namespace office
