#pragma once

#include "platform/office/DocxBody.h"
#include "platform/office/MergeFragment.h"

#include <QByteArray>

#include <pugixml.hpp>

#include <array>
#include <memory>
#include <vector>

namespace office {

// Repeats a document body once per record, as Word's merge into a new document
// does: every copy is a section of its own, ended by a section break that carries
// the template's page settings, headers and footers. The body is compiled once
// (MergeFragment) and each copy written as text, so that neither time nor
// memory grows with more than the records' own text.
class DocxBodyRepeater : public DocxBodyWriter {
public:
    // Takes the body's content as the pattern of the copies, left where it
    // stands in the document, which must outlive the repeater: a copy of it
    // would hold a second tree of the whole body. Drawings of the copies
    // after the first are numbered from firstDrawingId on.
    DocxBodyRepeater(pugi::xml_document& document, unsigned firstDrawingId);

private:
    // Each copy filled as it is written.
    bool writeCopies(XmlCheckingDevice& out, MergeCursor& cursor) override;
    // The first copy or a later one (no bookmarks, paragraph ids or drawing
    // numbers of the template's), ending its section or not; compiled when
    // first needed, so that a single record compiles one copy of the body,
    // however large, rather than four.
    const MergeFragment& copy(bool later, bool ends);

    // The body's children before the final section, in order.
    std::vector<pugi::xml_node> content() const;

    pugi::xml_node m_pattern;      // the body: its content is the pattern
    pugi::xml_node m_finalSection; // in the body, after the content
    pugi::xml_document m_section; // the template's final section properties
    std::array<std::array<std::unique_ptr<MergeFragment>, 2>, 2> m_copies;
    unsigned m_nextDrawingId;
};

} // namespace office
