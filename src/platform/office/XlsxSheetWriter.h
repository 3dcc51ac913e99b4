#pragma once

#include "XlsxSheetRows.h"

#include <pugixml.hpp>

class QIODevice;

namespace office {

// Writes a worksheet part: the frame's text, with the rows written one by one
// in place of the frame's marker, never the whole part in memory at once.
bool writeWorksheet(QIODevice& out, const pugi::xml_document& frame, const XlsxSheetRows& rows);

} // namespace office
