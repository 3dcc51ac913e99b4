#pragma once

#include "XlsxSharedStrings.h"
#include "XlsxStyles.h"

namespace office {

// What the sheets of a workbook share.
struct XlsxContext {
    XlsxStyles styles;
    XlsxSharedStrings strings;
    bool date1904 = false;
};

} // namespace office
