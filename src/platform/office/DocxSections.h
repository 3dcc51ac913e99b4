#pragma once

#include <pugixml.hpp>

#include <vector>

namespace office {

// Repeats a document body once per record, as Word's merge into a new document
// does: every copy is a section of its own, ended by a section break that carries
// the template's page settings, headers and footers.
class DocxBodyRepeater {
public:
    // Takes the body's content out as the pattern of the copies; drawings of the
    // copies are numbered from firstDrawingId on.
    DocxBodyRepeater(pugi::xml_node body, unsigned firstDrawingId);

    // Appends one copy of the pattern and returns its top-level nodes.
    std::vector<pugi::xml_node> addCopy();
    // Ends a copy with a section break, so that the next copy starts a new page.
    void endSection(const std::vector<pugi::xml_node>& copy);

private:
    void makeUnique(const std::vector<pugi::xml_node>& copy);

    pugi::xml_document m_pattern;
    pugi::xml_node m_body;
    pugi::xml_node m_finalSection;
    unsigned m_nextDrawingId;
    int m_copies = 0;
};

// The highest drawing id (wp:docPr) in the part, which every drawing must not share.
unsigned highestDrawingId(const pugi::xml_node& root);

} // namespace office
