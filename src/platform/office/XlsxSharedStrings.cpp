/*
 * Keeps the shared texts in index order, with a hash from each plain text to its index. load()
 * keeps the items' raw bytes beside the parsed texts: text() and add() use the texts, while
 * write() sends the raw bytes back and builds XML only for the texts after m_loadedCount. Texts
 * are only appended, so an index stored in a cell stays good.
 */
#include "XlsxSharedStrings.h"

#include "XlsxText.h"
#include "XmlPart.h"

#include <QIODevice>

#include <cstring>

namespace office {

namespace {

// An item with runs has another first child or further ones; an empty item has none, and fails the
// name test.
bool isPlainItem(const pugi::xml_node& item)
{
    const pugi::xml_node first = item.first_child();
    return std::strcmp(first.name(), "t") == 0 && !first.next_sibling();
}

QByteArray attributesWithoutCounts(const pugi::xml_node& root)
{
    QByteArray out;
    for (const pugi::xml_attribute attribute : root.attributes()) {
        const std::string name = attribute.name();
        // write() puts its own uniqueCount, and an attribute given twice would make the XML
        // malformed.
        if (name != "count" && name != "uniqueCount")
            appendAttribute(out, attribute.name(), attribute.value());
    }
    return out;
}

} // namespace

Result<> XlsxSharedStrings::load(const QByteArray& xml)
{
    pugi::xml_document doc;
    if (Result<> parsed = parseXml(doc, xml); !parsed) return parsed;
    const ElementSpan span = findElement(xml, "sst");
    if (span.start < 0 || !doc.child("sst"))
        return Failure(QStringLiteral("La tabla de textos compartidos está dañada"));
    m_rootAttributes = attributesWithoutCounts(doc.child("sst"));
    m_loadedItems = xml.mid(span.contentStart, span.contentEnd - span.contentStart);
    for (const pugi::xml_node item : doc.child("sst").children("si")) {
        const QString text = itemText(item);
        // The first of two equal items gives the index. Rich items still take their place in
        // m_texts, but add() cannot find them.
        if (isPlainItem(item) && !m_plainItems.contains(text))
            m_plainItems.insert(text, int(m_texts.size()));
        m_texts.push_back(text);
    }
    m_loadedCount = m_texts.size();
    return {};
}

int XlsxSharedStrings::add(const QString& text)
{
    const auto it = m_plainItems.constFind(text);
    if (it != m_plainItems.cend()) return *it;
    const int index = int(m_texts.size());
    m_texts.push_back(text);
    m_plainItems.insert(text, index);
    return index;
}

QString XlsxSharedStrings::text(int index) const
{
    return index >= 0 && size_t(index) < m_texts.size() ? m_texts[size_t(index)] : QString();
}

bool XlsxSharedStrings::write(QIODevice& out) const
{
    QByteArray chunk = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst";
    chunk += m_rootAttributes;
    chunk += " uniqueCount=\"" + QByteArray::number(qulonglong(m_texts.size())) + "\">";
    chunk += m_loadedItems;
    for (size_t i = m_loadedCount; i < m_texts.size(); ++i) {
        chunk += "<si>";
        appendTextElement(chunk, m_texts[i]);
        chunk += "</si>";
        // Sent in pieces of about 1 MiB.
        if (chunk.size() > 1 << 20) {
            if (out.write(chunk) != chunk.size()) return false;
            chunk.clear();
        }
    }
    chunk += "</sst>";
    return out.write(chunk) == chunk.size();
}

} // namespace office
