#pragma once

#include "XlsxCells.h"

#include <QByteArrayView>

#include <utility>
#include <vector>

namespace office {

// A row of a worksheet's XML in the form that writers give nearly every row:
// attributes in quotes without entities, and cells that hold a number, a
// shared text or a flag in <v>, with a reference, a style and a type at most.
// Such a row is read straight from the text, with no document tree; any other
// row is left to the XML parser, which reads it to the same cells.
struct XlsxPlainRow {
    int number = 0; // 0 when the row gives none
    std::vector<std::pair<QByteArrayView, QByteArrayView>> attributes; // less r and spans
    std::vector<XlsxCell> cells; // column 0 when the cell gives no reference
};

// Reads the row that starts at `at`, after any blanks, when it takes the plain
// form: `at` moves past it. False, `at` past the blanks only, when the text
// holds something else there (another form, another element, its end).
bool readPlainRow(const char*& at, const char* end, XlsxPlainRow& row);

// The column of a reference such as "AB12", read without making a text of it;
// 0 when it names none within a sheet.
int columnOfReference(const char* reference, const char* end);

} // namespace office
