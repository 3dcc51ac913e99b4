#include "DocxBody.h"

#include "MergeFragment.h"
#include "XmlChars.h"
#include "XmlPart.h"

namespace office {

namespace {

constexpr char kPlaceMark[] = "dovrel-place";

} // namespace

bool DocxBodyWriter::write(XmlCheckingDevice& out, MergeCursor& cursor)
{
    m_read.clear();
    return out.write(m_head) == m_head.size() && writeCopies(out, cursor) &&
           out.write(m_tail) == m_tail.size();
}

bool DocxBodyWriter::writeCopy(XmlCheckingDevice& out, const MergeFragment& fragment,
                               const QByteArray& copy)
{
    if (m_read.insert(&fragment).second)
        fragment.shape([&out](QByteArrayView piece) { out.readOnly(piece); });
    return out.passOn(copy);
}

void DocxBodyWriter::frameAround(pugi::xml_document& document, pugi::xml_node parent,
                                 const pugi::xml_node& first, const pugi::xml_node& next)
{
    const auto markBefore = [&parent](const pugi::xml_node& node) {
        return node ? parent.insert_child_before(kPlaceMark, node) : parent.append_child(kPlaceMark);
    };
    const pugi::xml_node start = markBefore(first);
    const pugi::xml_node end = markBefore(next);
    const QByteArray xml = xmlBytes(document);
    parent.remove_child(start);
    parent.remove_child(end);
    const QByteArray tag = QByteArray("<") + kPlaceMark;
    m_head = xml.left(xml.indexOf(tag));
    m_tail = xml.mid(xml.indexOf('>', xml.lastIndexOf(tag)) + 1);
}

void moveOut(pugi::xml_node first, const pugi::xml_node& until, pugi::xml_node into)
{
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
    for (pugi::xml_node child : node.children())
        out.push_back(child);
    return out;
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
