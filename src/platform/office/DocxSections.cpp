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

DocxBodyRepeater::DocxBodyRepeater(pugi::xml_document& document, DocxBodyPieces content,
                                   unsigned firstDrawingId)
    : m_content(std::move(content))
    , m_nextDrawingId(firstDrawingId)
{
    pugi::xml_node body = document.child("w:document").child("w:body");
    pugi::xml_node finalSection = body.child("w:sectPr");
    if (!finalSection) finalSection = body.append_child("w:sectPr");
    startOnNewPage(finalSection);
    m_section.append_copy(finalSection);
    frameAround(document, body, finalSection, finalSection);
}

const MergeFragment& DocxBodyRepeater::copy(bool later, bool ends)
{
    std::unique_ptr<MergeFragment>& made = m_copies[later][ends];
    if (made) return *made;
    made = std::make_unique<MergeFragment>(later);
    m_content.forEach([&](pugi::xml_node body, bool last) {
        if (later) dropUniqueMarks(body);
        if (ends && last) endSection(body, m_section.first_child());
        made->append(childNodes(body));
    });
    return *made;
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
