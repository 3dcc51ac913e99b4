#pragma once

#include "XlsxCells.h"
#include "XlsxContext.h"

#include <QVariant>

namespace office {

// A cell's value as the workbook's readers give it: QString, double, bool,
// QDate, QDateTime (a date format with a time), or null when empty. A formula
// gives the value it had when saved.
QVariant cellValue(const XlsxCell& cell, const XlsxCellStore& store, const XlsxContext& context);

} // namespace office
