#include "DocxSections.h"

#include "MergeCursor.h"
#include "XmlPart.h"

namespace office {

namespace {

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

} // namespace

DocxBodyRepeater::DocxBodyRepeater(pugi::xml_document& document, unsigned firstDrawingId)
    : m_nextDrawingId(firstDrawingId)
{
    m_pattern = document.child("w:document").child("w:body");
    m_finalSection = m_pattern.child("w:sectPr");
    if (!m_finalSection) m_finalSection = m_pattern.append_child("w:sectPr");
    startOnNewPage(m_finalSection);
    m_section.append_copy(m_finalSection);
    // The copies go in place of the content, before the final section.
    frameAround(document, m_pattern, m_pattern.first_child(), m_finalSection);
}

const MergeFragment& DocxBodyRepeater::copy(bool later, bool ends)
{
    std::unique_ptr<MergeFragment>& made = m_copies[later][ends];
    if (made) return *made;
    // A copy that does not end its section is the last one written: it is
    // compiled on the pattern itself, which no copy needs after it, rather
    // than on a tree of the whole body more.
    pugi::xml_document scratch;
    pugi::xml_node body = ends ? scratch.append_child("w:body") : m_pattern;
    if (ends)
        for (pugi::xml_node node : content())
            body.append_copy(node);
    if (later) dropUniqueMarks(body);
    if (ends) endSection(body, m_section.first_child());
    made = std::make_unique<MergeFragment>(ends ? childNodes(body) : content(), later);
    return *made;
}

std::vector<pugi::xml_node> DocxBodyRepeater::content() const
{
    std::vector<pugi::xml_node> nodes;
    for (pugi::xml_node node = m_pattern.first_child(); node != m_finalSection;
         node = node.next_sibling())
        nodes.push_back(node);
    return nodes;
}

bool DocxBodyRepeater::writeCopies(XmlCheckingDevice& out, MergeCursor& cursor)
{
    for (bool later = false; !cursor.atEnd(); later = true) {
        // A copy ends its section when records remain after it and its NEXT
        // fields; the last record's copy needs no look to know it does not.
        const bool ends = cursor.left() > 1 && cursor.left() > copy(later, true).nextFields() + 1;
        if (!writeCopy(out, copy(later, ends), cursor, m_nextDrawingId)) return false;
        cursor.next();
    }
    return true;
}

} // namespace office
