#include "XlsxSheetWriter.h"

#include "XlsxSheetReader.h"
#include "XlsxText.h"
#include "XmlPart.h"

#include <QIODevice>
#include <QLocale>

namespace office {

namespace {

constexpr qsizetype kFlushSize = 1 << 20;

// Column letters without a QString per cell: a large sheet has millions of cells.
void appendColumnName(QByteArray& out, int column)
{
    char letters[4];
    int count = 0;
    for (; column > 0 && count < 4; column = (column - 1) / 26)
        letters[count++] = char('A' + (column - 1) % 26);
    while (count > 0)
        out += letters[--count];
}

QByteArray number(double value)
{
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

// The t attribute that a formula's cached value needs.
QByteArray cachedType(const QVariant& cached)
{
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
    if (!cached.isValid()) return;
    out += "<v>";
    if (cached.typeId() == QMetaType::Bool)
        out += cached.toBool() ? '1' : '0';
    else if (cached.typeId() == QMetaType::QString)
        appendCellText(out, cached.toString());
    else
        out += number(cached.toDouble());
    out += "</v>";
}

class SheetStream {
public:
    SheetStream(QIODevice& out, const XlsxCellStore& cells)
        : m_out(out)
        , m_cells(cells)
    {
    }
    bool writeRows();
    bool put(const QByteArray& bytes);

private:
    void appendRow(const XlsxRow& row);
    void appendCell(int row, const XlsxCell& cell);
    void appendContent(const XlsxCell& cell);
    bool flush();

    QIODevice& m_out;
    const XlsxCellStore& m_cells;
    QByteArray m_buffer;
};

bool SheetStream::put(const QByteArray& bytes)
{
    return m_out.write(bytes) == bytes.size();
}

bool SheetStream::writeRows()
{
    m_buffer.reserve(kFlushSize + 4096);
    for (const XlsxRow& row : m_cells.rows()) {
        appendRow(row);
        if (m_buffer.size() >= kFlushSize && !flush()) return false;
    }
    return flush();
}

bool SheetStream::flush()
{
    const bool written = put(m_buffer);
    m_buffer.clear();
    return written;
}

void SheetStream::appendRow(const XlsxRow& row)
{
    const bool hasCells = std::any_of(row.cells.begin(), row.cells.end(), [](const XlsxCell& c) {
        return c.kind != XlsxCell::Kind::Empty || c.style != 0;
    });
    if (!hasCells && row.attributes.isEmpty()) return;
    m_buffer += "<row r=\"" + QByteArray::number(row.number) + '"' + row.attributes + '>';
    for (const XlsxCell& cell : row.cells)
        appendCell(row.number, cell);
    m_buffer += "</row>";
}

void SheetStream::appendCell(int row, const XlsxCell& cell)
{
    if (cell.kind == XlsxCell::Kind::Empty && cell.style == 0) return;
    m_buffer += "<c r=\"";
    appendColumnName(m_buffer, cell.column);
    m_buffer += QByteArray::number(row);
    m_buffer += '"';
    if (cell.style != 0) m_buffer += " s=\"" + QByteArray::number(cell.style) + '"';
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
        m_buffer += "><v>" + number(cell.number) + "</v></c>";
        return;
    case Kind::Boolean:
        m_buffer += cell.number != 0 ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>";
        return;
    case Kind::SharedText:
        m_buffer += " t=\"s\"><v>" + QByteArray::number(cell.index) + "</v></c>";
        return;
    case Kind::InlineText:
        m_buffer += " t=\"inlineStr\"><is>";
        appendTextElement(m_buffer, m_cells.text(cell.index));
        m_buffer += "</is></c>";
        return;
    case Kind::Formula: {
        const XlsxFormula& formula = m_cells.formula(cell.index);
        const QVariant cached = formula.cachedIsCurrent ? formula.cached : QVariant();
        m_buffer += cachedType(cached) + "><f>";
        appendCellText(m_buffer, formula.text);
        m_buffer += "</f>";
        appendCachedValue(m_buffer, cached);
        m_buffer += "</c>";
        return;
    }
    case Kind::Kept:
        m_buffer += m_cells.kept(cell.index).xml;
        return;
    }
}

} // namespace

bool writeWorksheet(QIODevice& out, const pugi::xml_document& frame, const XlsxCellStore& cells)
{
    const QByteArray text = xmlBytes(frame);
    const QByteArray marker = QByteArray("<!--") + kCellsMarker + "-->";
    const qsizetype at = text.indexOf(marker);
    if (at < 0) return false;
    SheetStream stream(out, cells);
    return stream.put(text.left(at)) && stream.writeRows() &&
           stream.put(text.mid(at + marker.size()));
}

} // namespace office
