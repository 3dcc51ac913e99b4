/*
 * Turns a sheet's rows into worksheet XML and sends it to a device piece by piece. writeWorksheet
 * cuts the frame's text at the marker and writes the part before it, then the rows, then the part
 * after it. Rows gather in one buffer that goes to the device whenever it is full, while the
 * frame's two parts bypass that buffer. The buffer must therefore be flushed before the closing
 * part is written. A failed write at any step ends the work with false.
 */
#include "XlsxSheetWriter.h"

#include "XlsxSheetReader.h"
#include "XlsxText.h"
#include "XmlPart.h"

#include <QIODevice>

#include <charconv>
#include <cmath>

namespace office {

namespace {

// One mebibyte. The size is checked after a whole row, so the buffer can exceed it by the last
// row's length.
constexpr qsizetype kFlushSize = 1 << 20;

// Column letters without a QString per cell: a large sheet has millions of cells.
void appendColumnName(QByteArray& out, int column)
{
    // Letters come out last one first and are then reversed. Column 28 gives B, then 27 / 26 = 1
    // gives A, so AB is written. There is no zero digit, which is why 1 is taken off before each
    // division.
    char letters[4];
    int count = 0;
    for (; column > 0 && count < 4; column = (column - 1) / 26)
        letters[count++] = char('A' + (column - 1) % 26);
    while (count > 0)
        out += letters[--count];
}

void appendInteger(QByteArray& out, qint64 value)
{
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

// The shortest digits that read back as the same number, in plain notation
// where it stays short.
void appendNumber(QByteArray& out, double value)
{
    // to_chars ignores the locale, so the decimal separator is a point everywhere. 0.00001 is
    // written in full, while 1e20, outside the plain range, becomes 1e+20.
    char digits[64];
    const double size = std::fabs(value);
    const bool plain = size == 0 || (size >= 1e-6 && size < 1e16);
    const auto end =
        plain ? std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed)
              : std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end.ptr - digits);
}

// The t attribute that a formula's cached value needs.
QByteArrayView cachedType(const QVariant& cached)
{
    // A number needs no type, since a cell without the attribute is numeric; an invalid value also
    // ends in the default and gets none.
    switch (cached.typeId()) {
    case QMetaType::Bool:
        return " t=\"b\"";
    case QMetaType::QString:
        return " t=\"str\"";
    default:
        return {};
    }
}

void appendCachedValue(QByteArray& out, const QVariant& cached)
{
    // Without a valid value the formula stands alone, with no v element at all.
    if (!cached.isValid()) return;
    out += "<v>";
    if (cached.typeId() == QMetaType::Bool)
        out += cached.toBool() ? '1' : '0';
    else if (cached.typeId() == QMetaType::QString)
        appendCellText(out, cached.toString());
    else
        appendNumber(out, cached.toDouble());
    out += "</v>";
}

// Builds the text of rows and cells in one reused buffer. It keeps references to the device and
// the store, so both must outlive it.
class SheetStream {
public:
    SheetStream(QIODevice& out, const XlsxCellStore& store)
        : m_out(out)
        , m_store(store)
    {
        // The extra 64 KiB lets the row that crosses the flush size usually fit without the buffer
        // growing.
        m_buffer.reserve(kFlushSize + 64 * 1024);
    }
    bool put(QByteArrayView bytes)
    {
        // A write of fewer bytes than asked counts as a failure.
        return m_out.write(bytes.data(), bytes.size()) == bytes.size();
    }
    bool row(const XlsxRowView& row);
    bool flush();

private:
    void appendCell(const XlsxCell& cell);
    void appendContent(const XlsxCell& cell);

    QIODevice& m_out;
    const XlsxCellStore& m_store;
    QByteArray m_buffer;
    QByteArray m_rowNumber; // of the row being written, for its cells' references
};

bool SheetStream::flush()
{
    const bool written = put(m_buffer);
    // Resizing keeps the reserved memory for the next rows, where clear() would give it up.
    m_buffer.resize(0);
    return written;
}

bool SheetStream::row(const XlsxRowView& row)
{
    // A row with attributes is written even without cells, or its height or hidden state would be
    // lost.
    if (row.attributes.isEmpty() && std::none_of(row.begin(), row.end(), isWritten)) return true;
    m_rowNumber.resize(0);
    appendInteger(m_rowNumber, row.number);
    m_buffer += "<row r=\"";
    m_buffer += m_rowNumber;
    m_buffer += '"';
    // The attributes are ready-made XML text that brings its own leading space, as setHidden adds
    // it, so none is put in here.
    m_buffer += row.attributes;
    m_buffer += '>';
    for (const XlsxCell& cell : row)
        if (isWritten(cell)) appendCell(cell);
    m_buffer += "</row>";
    // False comes only from a failed flush; it stops forEach and with it the whole write.
    return m_buffer.size() < kFlushSize || flush();
}

void SheetStream::appendCell(const XlsxCell& cell)
{
    m_buffer += "<c r=\"";
    appendColumnName(m_buffer, cell.column);
    m_buffer += m_rowNumber;
    m_buffer += '"';
    // Style 0 is what a cell without the attribute has, so it is left out.
    if (cell.style != 0) {
        m_buffer += " s=\"";
        appendInteger(m_buffer, cell.style);
        m_buffer += '"';
    }
    // The cell's opening tag is still open here: the content may first add a type attribute, and
    // it has to close the tag and the cell.
    appendContent(cell);
}

void SheetStream::appendContent(const XlsxCell& cell)
{
    using Kind = XlsxCell::Kind;
    switch (cell.kind) {
    case Kind::Empty:
        m_buffer += "/>";
        return;
    case Kind::Number:
        m_buffer += "><v>";
        appendNumber(m_buffer, cell.number);
        m_buffer += "</v></c>";
        return;
    case Kind::Boolean:
        m_buffer += cell.number != 0 ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>";
        return;
    case Kind::SharedText:
        m_buffer += " t=\"s\"><v>";
        appendInteger(m_buffer, cell.index);
        m_buffer += "</v></c>";
        return;
    case Kind::InlineText:
        m_buffer += " t=\"inlineStr\"><is>";
        appendTextElement(m_buffer, m_store.text(cell.index));
        m_buffer += "</is></c>";
        return;
    case Kind::Formula: {
        const XlsxFormula& formula = m_store.formula(cell.index);
        // A cached value that is no longer current is dropped, so that the file does not show an
        // old result beside the formula.
        const QVariant cached = formula.cachedIsCurrent ? formula.cached : QVariant();
        m_buffer += cachedType(cached);
        m_buffer += "><f>";
        appendCellText(m_buffer, formula.text);
        m_buffer += "</f>";
        appendCachedValue(m_buffer, cached);
        m_buffer += "</c>";
        return;
    }
    case Kind::Kept:
        // Kept XML goes out as it is, straight after the reference and style, so it has to
        // continue the open tag and end the cell itself.
        m_buffer += m_store.kept(cell.index).xml;
        return;
    }
}

} // namespace

bool writeWorksheet(QIODevice& out, const pugi::xml_document& frame, const XlsxSheetRows& rows)
{
    const QByteArray text = xmlBytes(frame);
    const QByteArray marker = QByteArray("<!--") + kCellsMarker + "-->";
    const qsizetype at = text.indexOf(marker);
    // Checked before anything is written, so a frame without the marker leaves the device
    // untouched.
    if (at < 0) return false;
    SheetStream stream(out, rows.store());
    // The order of these operands is the order of the file, and the first one that fails keeps the
    // rest from running.
    return stream.put(QByteArrayView(text.constData(), at)) &&
           rows.forEach([&stream](const XlsxRowView& row) { return stream.row(row); }) &&
           stream.flush() && stream.put(QByteArrayView(text).sliced(at + marker.size()));
}

} // namespace office
