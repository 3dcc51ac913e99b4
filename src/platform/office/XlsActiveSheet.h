#pragma once

#include <QString>

// The name of the sheet shown when an .xls workbook opens (the tab its window
// record names), read from the workbook stream of the compound file; empty
// when the file does not say or cannot be read that far. FreeXL reads the
// cells but does not tell which sheet was shown.
QString xlsActiveSheetName(const QString& path);
