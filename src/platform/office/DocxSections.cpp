#include "DocxSections.h"

#include "MergeCursor.h"
#include "XmlPart.h"

#include <cstring>

namespace office {

namespace {

constexpr char kBodyMark[] = "dovrel-body";

// A section that starts on the same page or column would run the records together.
void startOnNewPage(pugi::xml_node section)
{
    const pugi::xml_node type = section.child("w:type");
    const std::string value = type.attribute("w:val").value();
    if (value == "continuous" || value == "nextColumn") section.remove_child(type);
}

// The paragraph properties keep the section before any record of their changes.
void putSection(pugi::xml_node paragraph, const pugi::xml_node& section)
{
    pugi::xml_node properties = paragraph.child("w:pPr");
    if (!properties) properties = paragraph.prepend_child("w:pPr");
    if (const pugi::xml_node change = properties.child("w:pPrChange"))
        properties.insert_copy_before(section, change);
    else
        properties.append_copy(section);
}

// Ends a copy with a section break, so that the next copy starts a new page.
void endSection(pugi::xml_node body, const pugi::xml_node& section)
{
    pugi::xml_node last = body.last_child();
    const bool usable = is(last, "w:p") && !last.child("w:pPr").child("w:sectPr");
    if (!usable) last = body.append_child("w:p");
    putSection(last, section);
}

// Word refuses a document whose drawings share an id; bookmark names and paragraph
// ids must be unique too, so the copies after the first go without them (their
// drawings are numbered as they are written).
void makeUnique(pugi::xml_node body)
{
    forEachElement(body, [](pugi::xml_node node) {
        if (is(node, "w:bookmarkStart") || is(node, "w:bookmarkEnd")) {
            node.parent().remove_child(node);
            return false;
        }
        node.remove_attribute("w14:paraId");
        node.remove_attribute("w14:textId");
        return true;
    });
}

std::vector<pugi::xml_node> children(const pugi::xml_node& node)
{
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node child : node.children())
        out.push_back(child);
    return out;
}

} // namespace

DocxBodyRepeater::DocxBodyRepeater(pugi::xml_document& document, unsigned firstDrawingId)
    : m_nextDrawingId(firstDrawingId)
{
    pugi::xml_node body = document.child("w:document").child("w:body");
    pugi::xml_node finalSection = body.child("w:sectPr");
    if (!finalSection) finalSection = body.append_child("w:sectPr");
    startOnNewPage(finalSection);
    pugi::xml_document pattern;
    pugi::xml_node copy = pattern.append_child("w:body");
    for (pugi::xml_node child = body.first_child(); child != finalSection;) {
        const pugi::xml_node next = child.next_sibling();
        copy.append_copy(child);
        body.remove_child(child);
        child = next;
    }
    for (const bool later : {false, true}) {
        if (later) makeUnique(copy);
        m_copies[later][false] = std::make_unique<MergeFragment>(children(copy), later);
        pugi::xml_document ended;
        pugi::xml_node endedBody = ended.append_copy(copy);
        endSection(endedBody, finalSection);
        m_copies[later][true] = std::make_unique<MergeFragment>(children(endedBody), later);
    }
    // The copies go where the mark stands, before the final section.
    const pugi::xml_node mark = body.insert_child_before(kBodyMark, finalSection);
    const QByteArray xml = xmlBytes(document);
    body.remove_child(mark);
    const QByteArray tag = QByteArray("<") + kBodyMark;
    const qsizetype at = xml.indexOf(tag);
    m_head = xml.left(at);
    m_tail = xml.mid(xml.indexOf('>', at) + 1);
}

bool DocxBodyRepeater::write(QIODevice& out, MergeCursor& cursor)
{
    if (out.write(m_head) != m_head.size()) return false;
    QByteArray text;
    for (bool later = false; !cursor.atEnd(); later = true) {
        // A copy ends its section when records remain after it and its NEXT fields.
        const bool ends = cursor.left() > m_copies[later][false]->nextFields() + 1;
        text.resize(0);
        m_copies[later][ends]->write(text, cursor, m_nextDrawingId);
        cursor.next();
        if (out.write(text) != text.size()) return false;
    }
    return out.write(m_tail) == m_tail.size();
}

unsigned highestDrawingId(const pugi::xml_node& root)
{
    unsigned highest = 0;
    forEachElement(root, [&highest](const pugi::xml_node& node) {
        if (is(node, "wp:docPr")) highest = std::max(highest, node.attribute("id").as_uint());
        return true;
    });
    return highest;
}

} // namespace office
