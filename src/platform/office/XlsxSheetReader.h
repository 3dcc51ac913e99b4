#pragma once

#include "XlsxPlainRows.h"
#include "XlsxSharedStrings.h"
#include "XlsxSheetRows.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <pugixml.hpp>

#include <functional>

namespace office {

// The comment that stands in the frame's sheetData for the cells.
inline constexpr const char* kCellsMarker = "cells";

// A worksheet part read from its device as it is inflated, a slice of rows at a
// time: neither the part's text nor a document tree of all its cells is ever
// held whole.
class XlsxSheetReader {
public:
    XlsxSheetReader(QIODevice& in, const XlsxSharedStrings& strings);

    // Reads up to the cells; refused when the part is no worksheet.
    Result<> start();
    // Reads the next slice of rows: each row into the one `rowFor` gives for its
    // number, their texts, formulas and kept cells into `store`. Whether there
    // was one: false after the last slice.
    Result<bool> nextSlice(XlsxCellStore& store, const std::function<XlsxRow&(int)>& rowFor);
    // After the last slice: reads the part to its end, where a damaged part
    // fails its checksum.
    Result<> readToEnd();
    // After the last slice: the part less its cells, a marker in its sheetData.
    Result<> frame(pugi::xml_document& doc);

private:
    enum class State { Before, Cells, After, Done };

    Result<bool> readMore();
    Result<> parseSlice(qsizetype size, XlsxCellStore& store,
                        const std::function<XlsxRow&(int)>& rowFor);
    Result<> takePlainRow(XlsxCellStore& store, const std::function<XlsxRow&(int)>& rowFor);
    Result<> parseRows(const char* at, const char* end, XlsxCellStore& store,
                       const std::function<XlsxRow&(int)>& rowFor);
    Failure outsideSheet();
    // Whether the device gave more, its end told as the part being `cut`.
    Result<> readOrFail(const QString& cut);
    Failure fail(Failure why);

    QIODevice& m_in;
    const XlsxSharedStrings& m_strings;
    State m_state = State::Before;
    QByteArray m_text;        // read and not yet parsed
    qsizetype m_searched = 0; // of m_text, searched for the end of the cells
    QByteArray m_before;      // the part before its cells
    QByteArray m_after;       // and after them
    XlsxPlainRow m_plain; // the row read last, its texts in m_text
    int m_lastRow = 0;
    qint64 m_rows = 0; // row elements read
    qint64 m_read = 0; // bytes read from the device
};

// Reads a worksheet part into its frame and its rows.
Result<> readWorksheet(QIODevice& in, pugi::xml_document& frame, XlsxSheetRows& rows,
                       const XlsxSharedStrings& strings);

} // namespace office
