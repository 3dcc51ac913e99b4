#include "DocxRows.h"

#include "DocxFieldFiller.h"
#include "MergeCursor.h"
#include "XmlPart.h"

namespace office {

namespace {

constexpr char kBookmarkName[] = "Registres";

// Word takes bookmark names without regard to case.
RecordRows findBookmark(const pugi::xml_node& body)
{
    RecordRows found;
    forEachElement(body, [&found](const pugi::xml_node& node) {
        if (!found.start && is(node, "w:bookmarkStart") &&
            qs(node.attribute("w:name")).compare(kBookmarkName, Qt::CaseInsensitive) == 0)
            found.start = node;
        else if (found.start && !found.end && is(node, "w:bookmarkEnd") &&
                 std::strcmp(node.attribute("w:id").value(),
                             found.start.attribute("w:id").value()) == 0)
            found.end = node;
        return !found.end;
    });
    return found;
}

pugi::xml_node siblingRow(const pugi::xml_node& node, bool following)
{
    for (pugi::xml_node n = node; n; n = following ? n.next_sibling() : n.previous_sibling())
        if (is(n, "w:tr")) return n;
    return {};
}

// The row a bookmark's end marks: the row that holds it, or the row beside it
// in the direction of the bookmark's content when it stands in the table itself.
pugi::xml_node rowOf(const pugi::xml_node& mark, bool start)
{
    if (!mark) return {};
    if (is(mark.parent(), "w:tbl")) return siblingRow(mark, start);
    for (pugi::xml_node up = mark.parent(); up; up = up.parent())
        if (is(up, "w:tr")) return up;
    return {};
}

bool follows(const pugi::xml_node& later, const pugi::xml_node& row)
{
    for (pugi::xml_node n = row; n; n = n.next_sibling())
        if (n == later) return true;
    return false;
}

// Every paragraph of the rows held on the page of the paragraph after it,
// `w:keepNext` where the schema places it, after the paragraph's style.
void keepWithNext(const pugi::xml_node& rows)
{
    forEachElement(rows, [](pugi::xml_node node) {
        if (!is(node, "w:p")) return true;
        pugi::xml_node properties = node.child("w:pPr");
        if (!properties) properties = node.prepend_child("w:pPr");
        if (properties.child("w:keepNext")) return true;
        const pugi::xml_node style = properties.child("w:pStyle");
        style ? properties.insert_child_after("w:keepNext", style)
              : properties.prepend_child("w:keepNext");
        return true;
    });
}

} // namespace

bool marksRecordRows(const pugi::xml_node& root)
{
    return bool(findBookmark(root).start);
}

Result<RecordRows> findRecordRows(const pugi::xml_node& body)
{
    RecordRows rows = findBookmark(body);
    if (!rows.start) return rows;
    rows.first = rowOf(rows.start, true);
    if (!rows.first)
        return Failure(QStringLiteral("El marcador %1 de la plantilla no está en una fila de tabla")
                           .arg(kBookmarkName));
    const pugi::xml_node last = rowOf(rows.end, false);
    rows.last = follows(last, rows.first) ? last : rows.first;
    return rows;
}

DocxRowRepeater::DocxRowRepeater(pugi::xml_document& document, const RecordRows& rows,
                                 MergeCursor& rest, unsigned firstDrawingId)
    : m_nextDrawingId(firstDrawingId)
{
    // The bookmark goes: its name must not repeat.
    for (pugi::xml_node mark : {rows.start, rows.end})
        if (mark) mark.parent().remove_child(mark);
    pugi::xml_node table = rows.first.parent();
    const pugi::xml_node after = rows.last.next_sibling();
    pugi::xml_document pattern;
    pugi::xml_node copy = pattern.append_child("w:tbl");
    moveOut(rows.first, after, copy);
    dropUniqueMarks(copy);
    const pugi::xml_node held = pattern.append_copy(copy);
    keepWithNext(held);
    m_rows = std::make_unique<MergeFragment>(childNodes(copy), true);
    m_heldRows = std::make_unique<MergeFragment>(childNodes(held), true);
    fillMergeFields({document.child("w:document").child("w:body")}, rest);
    frameAround(document, table, after, after);
}

bool DocxRowRepeater::writeCopies(XmlCheckingDevice& out, MergeCursor& cursor)
{
    for (; !cursor.atEnd(); cursor.next()) {
        // The record before the last keeps with it: a table never ends with
        // its last record alone at the top of a page.
        const MergeFragment& rows = *(cursor.left() == 2 ? m_heldRows : m_rows);
        if (!writeCopy(out, rows, cursor, m_nextDrawingId)) return false;
    }
    return true;
}

} // namespace office
