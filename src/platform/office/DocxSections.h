#pragma once

#include "platform/office/DocxBody.h"
#include "platform/office/DocxBodyPieces.h"
#include "platform/office/MergeFragment.h"

#include <QByteArray>

#include <pugixml.hpp>

#include <array>
#include <memory>

namespace office {

// Repeats a document body once per record, as Word's merge into a new document
// does: every copy is a section of its own, ended by a section break that carries
// the template's page settings, headers and footers. The body is compiled once
// (MergeFragment), a piece at a time, and each copy written as text, so that
// neither time nor memory grows with more than the records' own text.
class DocxBodyRepeater : public DocxBodyWriter {
public:
    // Takes the body's content, already out of the document, as the pattern
    // of the copies; they go where it stood. Drawings of the copies after the
    // first are numbered from firstDrawingId on.
    DocxBodyRepeater(pugi::xml_document& document, DocxBodyPieces content,
                     unsigned firstDrawingId);

private:
    // Each copy filled as it is written.
    bool writeCopies(XmlCheckingDevice& out, MergeCursor& cursor) override;
    // The first copy or a later one (no bookmarks, paragraph ids or drawing
    // numbers of the template's), ending its section or not; compiled when
    // first needed, so that a single record compiles one copy of the body,
    // however large, rather than four.
    const MergeFragment& copy(bool later, bool ends);

    DocxBodyPieces m_content;
    pugi::xml_document m_section; // the template's final section properties
    std::array<std::array<std::unique_ptr<MergeFragment>, 2>, 2> m_copies;
    unsigned m_nextDrawingId;
};

} // namespace office
