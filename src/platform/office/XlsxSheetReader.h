#pragma once

#include "XlsxCells.h"
#include "XlsxSharedStrings.h"

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

namespace office {

// The comment that stands in the frame's sheetData for the cells.
inline constexpr const char* kCellsMarker = "cells";

// Splits a worksheet part into its frame (everything but the cells, a marker in the
// empty sheetData) and its cells. The cells are parsed a slice of rows at a time, so
// that a large sheet does not need one document tree for all of it.
bool readWorksheet(const QByteArray& xml, pugi::xml_document& frame, XlsxCellStore& cells,
                   const XlsxSharedStrings& strings, QString* error = nullptr);

} // namespace office
