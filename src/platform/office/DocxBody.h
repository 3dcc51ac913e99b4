#pragma once

#include <QByteArray>

#include <pugixml.hpp>

#include <unordered_set>
#include <vector>

namespace office {

class MergeCursor;
class MergeFragment;
class XmlCheckingDevice;

// Writes the main part of a merged document, the records filled in as it goes:
// the document's text around a place, and there the copies of a piece of it.
class DocxBodyWriter {
public:
    virtual ~DocxBodyWriter() = default;
    // Writes the whole part, its copies filled from the cursor's records from
    // the current one to the last, read back on the way.
    bool write(XmlCheckingDevice& out, MergeCursor& cursor);

protected:
    // Keeps the document's text before and after the place where the copies
    // go: in `parent`, in place of its children from `first` up to `next`
    // (to its end when null; none when `first` is `next`).
    void frameAround(pugi::xml_document& document, pugi::xml_node parent,
                     const pugi::xml_node& first, const pugi::xml_node& next);
    // Writes a copy of the fragment filled from the cursor, read back only
    // the first time the fragment is written, and then as its shape: copies
    // differ only in their values, written as escaped text that cannot make
    // them malformed, and reading every copy back would cost more than
    // writing it.
    bool writeCopy(XmlCheckingDevice& out, const MergeFragment& fragment, MergeCursor& cursor,
                   unsigned& nextDrawingId);

private:
    virtual bool writeCopies(XmlCheckingDevice& out, MergeCursor& cursor) = 0;

    QByteArray m_head, m_tail;
    std::unordered_set<const MergeFragment*> m_read; // the fragments whose shape was read
};

// Moves the siblings from `first` up to `until` (not included; to the end
// when null) out of their parent into `into`, in order.
void moveOut(pugi::xml_node first, const pugi::xml_node& until, pugi::xml_node into);

// Word refuses a document whose bookmark names or paragraph ids repeat, so
// the copies of a piece of the template go without them.
void dropUniqueMarks(pugi::xml_node root);

std::vector<pugi::xml_node> childNodes(const pugi::xml_node& node);

// The highest drawing id (wp:docPr) in the part, which every drawing must not share.
unsigned highestDrawingId(const pugi::xml_node& root);

} // namespace office
