/*
 * Turns a part's bytes into a pugixml tree and back, and finds one element in the bytes without a
 * tree. parseXml and xmlBytes are the two halves of an edit: the caller owns the document, changes
 * it and writes out a node of it. findElement gives offsets into the caller's own text, which hold
 * as long as that text does not change.
 */
#include "XmlPart.h"

namespace office {

namespace {

class ByteArrayWriter : public pugi::xml_writer {
public:
    explicit ByteArrayWriter(QByteArray& out)
        : m_out(out)
    {
    }
    void write(const void* data, size_t size) override
    {
        m_out.append(static_cast<const char*>(data), qsizetype(size));
    }

private:
    QByteArray& m_out;
};

} // namespace

Result<> parseXml(pugi::xml_document& doc, const QByteArray& xml)
{
    // Without parse_declaration the XML declaration would be lost when xmlBytes writes the
    // document.
    constexpr unsigned options =
        pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result result =
        doc.load_buffer(xml.constData(), size_t(xml.size()), options, pugi::encoding_utf8);
    if (result) return {};
    return Failure(QStringLiteral("XML incorrecto (%1, posición %2)")
                       .arg(qs(result.description()))
                       .arg(result.offset));
}

QByteArray xmlBytes(const pugi::xml_node& node)
{
    QByteArray out;
    ByteArrayWriter writer(out);
    node.print(writer, "", pugi::format_raw);
    return out;
}

ElementSpan findElement(const QByteArray& xml, QByteArrayView name)
{
    const QByteArray open = '<' + name.toByteArray();
    // The bytes searched for also begin longer names: for "row", "<rowBreaks" matches too, and the
    // character after the name tells them apart.
    for (qsizetype at = xml.indexOf(open); at >= 0; at = xml.indexOf(open, at + 1)) {
        const qsizetype after = at + open.size();
        const char next = after < xml.size() ? xml[after] : '\0';
        if (next != '>' && next != '/' && next != ' ' && next != '\t' && next != '\r' &&
            next != '\n')
            continue;
        const qsizetype tagEnd = xml.indexOf('>', after);
        if (tagEnd < 0) return {};
        // "<a/>" gives 0, 4, 4, 4, an empty content; "<a>xy</a>" gives 0, 3, 5, 9 further down.
        if (xml[tagEnd - 1] == '/') return {at, tagEnd + 1, tagEnd + 1, tagEnd + 1};
        const QByteArray close = "</" + name.toByteArray() + '>';
        const qsizetype closeAt = xml.indexOf(close, tagEnd + 1);
        if (closeAt < 0) return {};
        return {at, tagEnd + 1, closeAt, closeAt + close.size()};
    }
    return {};
}

} // namespace office
