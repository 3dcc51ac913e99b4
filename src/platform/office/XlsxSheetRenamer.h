#pragma once

#include "ZipPackage.h"
#include "platform/Result.h"

#include <QString>

namespace office {

// The sheet's name as formulas write it: in quotes, inner quotes doubled, unless it is
// a plain word of letters, digits and "_" that does not start with a digit.
QString sheetReference(const QString& name);
// The formula with its references to the sheet (Hoja1!A1, 'Mis datos'!A1) made to
// the new name; texts in double quotes are left alone.
QString renameSheetInFormula(const QString& formula, const QString& oldName,
                             const QString& newName);
// Makes the charts' series refer to the renamed sheet, so that they keep showing its
// cells; a chart that cannot be read fails it, and then no chart is changed.
Result<> renameSheetInCharts(ZipPackage& package, const QString& oldName, const QString& newName);

} // namespace office
