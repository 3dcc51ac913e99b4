#include "DocxSections.h"

#include "XmlPart.h"

#include <cstring>

namespace office {

namespace {

template <typename Visit> void forEachElement(const pugi::xml_node& node, Visit&& visit)
{
    for (pugi::xml_node child = node.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_element && visit(child)) forEachElement(child, visit);
        child = next;
    }
}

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

} // namespace

DocxBodyRepeater::DocxBodyRepeater(pugi::xml_node body, unsigned firstDrawingId)
    : m_body(body)
    , m_nextDrawingId(firstDrawingId)
{
    m_finalSection = body.child("w:sectPr");
    if (!m_finalSection) m_finalSection = body.append_child("w:sectPr");
    startOnNewPage(m_finalSection);
    pugi::xml_node pattern = m_pattern.append_child("w:body");
    for (pugi::xml_node child = body.first_child(); child != m_finalSection;) {
        const pugi::xml_node next = child.next_sibling();
        pattern.append_copy(child);
        body.remove_child(child);
        child = next;
    }
}

std::vector<pugi::xml_node> DocxBodyRepeater::addCopy()
{
    std::vector<pugi::xml_node> copy;
    for (pugi::xml_node child : m_pattern.first_child().children())
        copy.push_back(m_body.insert_copy_before(child, m_finalSection));
    if (m_copies++ > 0) makeUnique(copy);
    return copy;
}

void DocxBodyRepeater::endSection(const std::vector<pugi::xml_node>& copy)
{
    pugi::xml_node last = copy.empty() ? pugi::xml_node() : copy.back();
    const bool usable = is(last, "w:p") && !last.child("w:pPr").child("w:sectPr");
    if (!usable) last = m_body.insert_child_before("w:p", m_finalSection);
    putSection(last, m_finalSection);
}

// Word refuses a document whose drawings share an id; bookmark names and paragraph
// ids must be unique too, so the copies after the first go without them.
void DocxBodyRepeater::makeUnique(const std::vector<pugi::xml_node>& copy)
{
    auto visit = [this](pugi::xml_node node) {
        if (is(node, "w:bookmarkStart") || is(node, "w:bookmarkEnd")) {
            node.parent().remove_child(node);
            return false;
        }
        if (is(node, "wp:docPr")) node.attribute("id").set_value(m_nextDrawingId++);
        node.remove_attribute("w14:paraId");
        node.remove_attribute("w14:textId");
        return true;
    };
    for (const pugi::xml_node& node : copy) {
        if (visit(node)) forEachElement(node, visit);
    }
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
