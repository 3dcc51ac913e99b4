/*
 * Writes a document body as a fixed head, a run of copies and a fixed tail, and holds the tree
 * helpers that prepare such copies. frameAround has to run first: it prints the document once with
 * a marker where the copies go and splits the text there. write() then sends the head, lets the
 * derived class produce the copies through writeCopy, and sends the tail, stopping at the first
 * part that fails.
 */
#include "DocxBody.h"

#include "MergeFragment.h"
#include "XmlChars.h"
#include "XmlPart.h"

namespace office {

namespace {

constexpr char kPlaceMark[] = "dovrel-place";

// Moves the siblings from `first` up to `until` (not included; to the end
// when null) into `into`, before `before` (at its end when null).
void moveSiblings(pugi::xml_node first, const pugi::xml_node& until, pugi::xml_node into,
                  const pugi::xml_node& before)
{
    // The next sibling is read before the move, since afterwards the node's neighbours are those
    // of its new place. pugixml moves nodes only within one document.
    for (pugi::xml_node node = first; node && node != until;) {
        const pugi::xml_node next = node.next_sibling();
        before ? into.insert_move_before(node, before) : into.append_move(node);
        node = next;
    }
}

} // namespace

bool DocxBodyWriter::write(XmlCheckingDevice& out, MergeCursor& cursor)
{
    // Fragments are remembered by address, and for one write only: a new write reads each shape
    // again.
    m_read.clear();
    return out.write(m_head) == m_head.size() && writeCopies(out, cursor) &&
           out.write(m_tail) == m_tail.size();
}

bool DocxBodyWriter::writeCopy(XmlCheckingDevice& out, const MergeFragment& fragment,
                               MergeCursor& cursor, unsigned& nextDrawingId)
{
    if (m_read.insert(&fragment).second) fragment.shape([&out](QByteArrayView piece) {
        out.readOnly(piece);
        return true;
    });
    return fragment.write([&out](QByteArrayView piece) { return out.passOn(piece); }, cursor,
                          nextDrawingId);
}

void DocxBodyWriter::frameAround(pugi::xml_document& document, pugi::xml_node parent,
                                 const pugi::xml_node& first, const pugi::xml_node& next)
{
    // What the copies replace is set aside while the rest is printed: moving
    // a node costs nothing, printing a large body would cost its whole text.
    pugi::xml_node aside = document.append_child(kPlaceMark);
    // When `first` is `next` nothing moves, and the marker below is just inserted at that point.
    moveSiblings(first, next, aside, {});
    const pugi::xml_node mark =
        next ? parent.insert_child_before(kPlaceMark, next) : parent.append_child(kPlaceMark);
    QByteArray xml;
    // The node set aside bears the marker's name too, so it is left out of the text.
    for (const pugi::xml_node& child : document.children())
        if (child != aside) xml += xmlBytes(child);
    parent.remove_child(mark);
    // The children return before `next`, in their old order, and only then is their temporary
    // parent removed; the tree ends as it began.
    moveSiblings(aside.first_child(), {}, parent, next);
    document.remove_child(aside);
    const QByteArray tag = QByteArray("<") + kPlaceMark;
    const qsizetype at = xml.indexOf(tag);
    m_head = xml.left(at);
    // The tail starts after the marker's own '>', so neither half holds any of it.
    m_tail = xml.mid(xml.indexOf('>', at) + 1);
}

void moveOut(pugi::xml_node first, const pugi::xml_node& until, pugi::xml_node into)
{
    // Copying and removing, unlike a pugixml move, also works when `into` belongs to another
    // document. Handles to the old nodes are no longer valid afterwards.
    pugi::xml_node parent = first.parent();
    for (pugi::xml_node node = first; node && node != until;) {
        const pugi::xml_node next = node.next_sibling();
        into.append_copy(node);
        parent.remove_child(node);
        node = next;
    }
}

void dropUniqueMarks(pugi::xml_node root)
{
    forEachElement(root, [](pugi::xml_node node) {
        if (is(node, "w:bookmarkStart") || is(node, "w:bookmarkEnd")) {
            node.parent().remove_child(node);
            return false;
        }
        node.remove_attribute("w14:paraId");
        node.remove_attribute("w14:textId");
        return true;
    });
}

std::vector<pugi::xml_node> childNodes(const pugi::xml_node& node)
{
    std::vector<pugi::xml_node> out;
    // Text nodes are listed along with elements. The list lets a caller move or remove children
    // without upsetting its own loop.
    for (pugi::xml_node child : node.children())
        out.push_back(child);
    return out;
}

unsigned highestDrawingId(const pugi::xml_node& root)
{
    // Stays 0 when there is no drawing; a missing or unreadable id also counts as 0. Ids 3, 7 and
    // 5 give 7.
    unsigned highest = 0;
    forEachElement(root, [&highest](const pugi::xml_node& node) {
        if (is(node, "wp:docPr")) highest = std::max(highest, node.attribute("id").as_uint());
        return true;
    });
    return highest;
}

} // namespace office
