#pragma once

#include "platform/office/DocxBody.h"
#include "platform/office/MergeFragment.h"

#include <QByteArray>
#include <QIODevice>

#include <pugixml.hpp>

#include <array>
#include <memory>

namespace office {

// Repeats a document body once per record, as Word's merge into a new document
// does: every copy is a section of its own, ended by a section break that carries
// the template's page settings, headers and footers. The body is compiled once
// (MergeFragment) and each copy written as text, so that neither time nor
// memory grows with more than the records' own text.
class DocxBodyRepeater : public DocxBodyWriter {
public:
    // Takes the body's content out of the document as the pattern of the
    // copies; drawings of the copies after the first are numbered from
    // firstDrawingId on.
    DocxBodyRepeater(pugi::xml_document& document, unsigned firstDrawingId);

private:
    // Each copy filled as it is written.
    bool writeCopies(QIODevice& out, MergeCursor& cursor) override;

    // The first copy and the later ones (no bookmarks, paragraph ids or
    // drawing numbers of the template's), each ending its section or not.
    std::array<std::array<std::unique_ptr<MergeFragment>, 2>, 2> m_copies;
    unsigned m_nextDrawingId;
};

} // namespace office
