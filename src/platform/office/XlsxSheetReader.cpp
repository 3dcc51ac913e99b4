#include "XlsxSheetReader.h"

#include "XlsxCellRef.h"
#include "XlsxText.h"
#include "XmlPart.h"

#include <QDateTime>

#include <charconv>
#include <cstring>

namespace office {

namespace {

constexpr qsizetype kSliceSize = 4 << 20;

bool is(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

// The file's numbers have a decimal point whatever the user's locale; strtod, which
// pugixml's as_double uses, would read "1234.5" as 1234 under a Spanish locale.
double number(const pugi::xml_node& v)
{
    const char* text = v.text().get();
    while (*text == ' ' || *text == '+')
        ++text;
    double value = 0;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

bool hasOnlyAttributes(const pugi::xml_node& node, std::initializer_list<const char*> allowed)
{
    for (const pugi::xml_attribute attribute : node.attributes()) {
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&](const char* name) { return is(attribute.name(), name); }))
            return false;
    }
    return true;
}

// A cell of the forms this layer writes itself; anything else is kept as read.
bool isPlain(const pugi::xml_node& c)
{
    const char* type = c.attribute("t").value();
    const bool knownType = *type == 0 || is(type, "n") || is(type, "b") || is(type, "str") ||
                           is(type, "inlineStr") || (is(type, "s") && !c.child("f"));
    if (!knownType || !hasOnlyAttributes(c, {"r", "s", "t"})) return false;
    for (const pugi::xml_node child : c.children()) {
        const bool plain = is(child.name(), "v") ||
                           (is(child.name(), "f") && !child.first_attribute()) ||
                           (is(child.name(), "is") && !child.first_child().next_sibling() &&
                            is(child.first_child().name(), "t"));
        if (!plain) return false;
    }
    return true;
}

QVariant cachedValue(const pugi::xml_node& c, const XlsxSharedStrings& strings)
{
    const char* type = c.attribute("t").value();
    const pugi::xml_node v = c.child("v");
    if (is(type, "s")) return strings.text(v.text().as_int(-1));
    if (is(type, "b")) return v.text().as_bool();
    if (is(type, "str") || is(type, "e")) return cellText(v.text().get());
    if (is(type, "inlineStr")) return itemText(c.child("is"));
    if (is(type, "d")) return QDateTime::fromString(qs(v.text()), Qt::ISODate);
    return v ? QVariant(number(v)) : QVariant();
}

void keep(pugi::xml_node c, XlsxCell& cell, XlsxCellStore& cells, const XlsxSharedStrings& strings)
{
    XlsxKeptCell kept{{}, cachedValue(c, strings)};
    c.remove_attribute("r");
    c.remove_attribute("s");
    if (c.child("f")) c.remove_child("v");
    kept.xml = xmlBytes(c).mid(2);
    cell.kind = XlsxCell::Kind::Kept;
    cell.index = cells.addKept(std::move(kept));
}

void readPlain(const pugi::xml_node& c, XlsxCell& cell, XlsxCellStore& cells,
               const XlsxSharedStrings& strings)
{
    const char* type = c.attribute("t").value();
    const pugi::xml_node v = c.child("v");
    using Kind = XlsxCell::Kind;
    if (const pugi::xml_node f = c.child("f")) {
        cell.kind = Kind::Formula;
        cell.index = cells.addFormula({cellText(f.text().get()), cachedValue(c, strings), false});
    } else if (is(type, "s")) {
        cell.kind = Kind::SharedText;
        cell.index = v.text().as_int();
    } else if (is(type, "inlineStr") || is(type, "str")) {
        cell.kind = Kind::InlineText;
        cell.index = cells.addText(cachedValue(c, strings).toString());
    } else if (v) {
        cell.kind = is(type, "b") ? Kind::Boolean : Kind::Number;
        cell.number = is(type, "b") ? double(v.text().as_bool()) : number(v);
    }
}

void readRow(const pugi::xml_node& node, int& lastRow, XlsxCellStore& cells,
             const XlsxSharedStrings& strings)
{
    const int given = node.attribute("r").as_int();
    const int number = given > 0 ? given : lastRow + 1;
    lastRow = number;
    XlsxRow& row = cells.row(number);
    for (const pugi::xml_attribute attribute : node.attributes()) {
        if (!is(attribute.name(), "r") && !is(attribute.name(), "spans"))
            appendAttribute(row.attributes, attribute.name(), attribute.value());
    }
    int lastColumn = 0;
    for (const pugi::xml_node c : node.children("c")) {
        const int given = XlsxCellRef(qs(c.attribute("r"))).column();
        const int column = given > 0 ? given : lastColumn + 1;
        lastColumn = column;
        XlsxCell& cell = cells.cell(number, column);
        cell.style = c.attribute("s").as_int();
        if (isPlain(c))
            readPlain(c, cell, cells, strings);
        else
            keep(c, cell, cells, strings);
    }
}

bool readRows(const QByteArray& xml, qsizetype from, qsizetype to, XlsxCellStore& cells,
              const XlsxSharedStrings& strings, QString* error)
{
    constexpr unsigned options =
        pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment;
    int lastRow = 0;
    while (from < to) {
        qsizetype end = to;
        if (to - from > kSliceSize) {
            const qsizetype cut = xml.indexOf("</row>", from + kSliceSize);
            end = cut >= 0 && cut < to ? cut + 6 : to;
        }
        pugi::xml_document slice;
        const pugi::xml_parse_result parsed =
            slice.load_buffer(xml.constData() + from, size_t(end - from), options);
        if (!parsed) {
            if (error) *error = QStringLiteral("Celdas dañadas: %1").arg(qs(parsed.description()));
            return false;
        }
        for (const pugi::xml_node row : slice.children("row"))
            readRow(row, lastRow, cells, strings);
        from = end;
    }
    return true;
}

} // namespace

bool readWorksheet(const QByteArray& xml, pugi::xml_document& frame, XlsxCellStore& cells,
                   const XlsxSharedStrings& strings, QString* error)
{
    const ElementSpan span = findElement(xml, "sheetData");
    const QByteArray frameXml = xml.left(span.start) + "<sheetData/>" + xml.mid(span.end);
    if (span.start < 0 || !parseXml(frame, frameXml, error) ||
        !frame.child("worksheet").child("sheetData")) {
        if (error && (span.start < 0 || error->isEmpty()))
            *error = QStringLiteral("No es una hoja de cálculo");
        return false;
    }
    pugi::xml_node sheetData = frame.child("worksheet").child("sheetData");
    sheetData.append_child(pugi::node_comment).set_value(kCellsMarker);
    return readRows(xml, span.contentStart, span.contentEnd, cells, strings, error);
}

} // namespace office
