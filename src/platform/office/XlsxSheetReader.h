#pragma once

#include "XlsxSharedStrings.h"
#include "XlsxSheetRows.h"
#include "db/Result.h"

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

    // Reads up to the cells; false with error() when the part is no worksheet.
    bool start();
    // Reads the next slice of rows: each row into the one `rowFor` gives for its
    // number, their texts, formulas and kept cells into `store`. False after the
    // last slice, and on failure with error().
    bool nextSlice(XlsxCellStore& store, const std::function<XlsxRow&(int)>& rowFor);
    // After the last slice: reads the part to its end, where a damaged part
    // fails its checksum; false with error() then.
    bool readToEnd();
    // After the last slice: the part less its cells, a marker in its sheetData.
    bool frame(pugi::xml_document& doc);
    QString error() const { return m_error; }

private:
    enum class State { Before, Cells, After, Done };

    bool readMore();
    bool parseSlice(qsizetype size, XlsxCellStore& store,
                    const std::function<XlsxRow&(int)>& rowFor);
    bool fail(const QString& why);

    QIODevice& m_in;
    const XlsxSharedStrings& m_strings;
    State m_state = State::Before;
    QByteArray m_text;        // read and not yet parsed
    qsizetype m_searched = 0; // of m_text, searched for the end of the cells
    QByteArray m_before;      // the part before its cells
    QByteArray m_after;       // and after them
    int m_lastRow = 0;
    qint64 m_rows = 0; // row elements read
    qint64 m_read = 0; // bytes read from the device
    QString m_error;
};

// Reads a worksheet part into its frame and its rows.
Result<> readWorksheet(QIODevice& in, pugi::xml_document& frame, XlsxSheetRows& rows,
                       const XlsxSharedStrings& strings);

} // namespace office
