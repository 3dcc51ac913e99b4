#include "DocxBodyPieces.h"

#include "DocxBody.h"
#include "DocxFieldFiller.h"
#include "DocxRows.h"
#include "XmlPart.h"

#include <algorithm>

namespace office {

namespace {

// Text a piece holds at least, unless the content ends first: its tree stays
// small beside the whole body's, and each parse has enough to do.
constexpr qsizetype kPiece = 1 << 16;

// One piece of markup: where it ends, and how it changes the depth of
// elements (a start tag +1, an end tag -1, anything else 0).
struct Tag {
    qsizetype end = -1; // -1 when the text ends before it does
    int depth = 0;
};

Tag readTag(QByteArrayView xml, qsizetype at)
{
    const auto past = [&](QByteArrayView close, int depth) {
        const qsizetype found = xml.indexOf(close, at);
        return Tag{found < 0 ? -1 : found + close.size(), depth};
    };
    const char kind = at + 1 < xml.size() ? xml[at + 1] : '\0';
    if (kind == '/') return past(">", -1);
    if (kind == '?') return past("?>", 0);
    if (kind == '!') {
        const QByteArrayView rest = xml.sliced(at);
        if (rest.startsWith("<!--")) return past("-->", 0);
        if (rest.startsWith("<![CDATA[")) return past("]]>", 0);
        return {}; // a document type, which a part never holds
    }
    // A start tag, whose attribute values may hold a '>': its end is the
    // first '>' outside them.
    for (qsizetype from = at + 1;;) {
        const qsizetype close = xml.indexOf('>', from);
        if (close < 0) return {};
        const char* quote = std::find_if(xml.data() + from, xml.data() + close,
                                         [](char c) { return c == '"' || c == '\''; });
        if (quote == xml.data() + close) return {close + 1, xml[close - 1] == '/' ? 0 : 1};
        const qsizetype valueEnd = xml.indexOf(*quote, quote - xml.data() + 1);
        if (valueEnd < 0) return {};
        from = valueEnd + 1;
    }
}

// Walks the child elements of an element in its text, from just after its
// start tag (or through a whole text of top-level elements), without parsing
// it. A child's content is read only when its end is asked for, or to reach
// the next child.
class ChildScanner {
public:
    ChildScanner(QByteArrayView xml, qsizetype from)
        : m_xml(xml)
        , m_at(from)
    {
    }
    // The next child element; false at the parent's end tag, at the end of
    // the text, or where the text is no XML (failed()).
    bool next();

    bool failed() const { return m_failed; }
    // Where the walk stopped: the parent's end tag, or the end of the text.
    qsizetype stop() const { return m_at; }
    qsizetype start() const { return m_start; }
    qsizetype contentStart() const { return m_contentStart; }
    bool empty() const { return m_empty; } // written <name/>
    QByteArrayView name() const;
    // Past the child's end tag; -1 when the text is no XML.
    qsizetype end();

private:
    bool fail()
    {
        m_failed = true;
        return false;
    }

    QByteArrayView m_xml;
    qsizetype m_at;
    qsizetype m_start = -1, m_contentStart = -1, m_end = -1;
    bool m_empty = false;
    bool m_failed = false;
};

bool ChildScanner::next()
{
    if (m_start >= 0 && end() < 0) return fail();
    while (true) {
        const qsizetype open = m_xml.indexOf('<', m_at);
        if (open < 0) {
            m_at = m_xml.size();
            return false;
        }
        const Tag tag = readTag(m_xml, open);
        if (tag.end < 0) return fail();
        if (tag.depth < 0) {
            m_at = open;
            return false;
        }
        m_at = tag.end;
        if (m_xml[open + 1] == '!' || m_xml[open + 1] == '?') continue;
        m_start = open;
        m_contentStart = tag.end;
        m_empty = tag.depth == 0;
        m_end = m_empty ? tag.end : -1;
        return true;
    }
}

qsizetype ChildScanner::end()
{
    for (int depth = 1; m_end < 0 && depth > 0;) {
        const qsizetype open = m_xml.indexOf('<', m_at);
        const Tag tag = open < 0 ? Tag() : readTag(m_xml, open);
        if (tag.end < 0) {
            m_failed = true;
            return -1;
        }
        depth += tag.depth;
        m_at = tag.end;
        if (depth == 0) m_end = m_at;
    }
    m_at = m_end;
    return m_end;
}

QByteArrayView ChildScanner::name() const
{
    qsizetype end = m_start + 1;
    while (end < m_xml.size() && !QByteArrayView(" \t\r\n/>").contains(m_xml[end]))
        ++end;
    return m_xml.sliced(m_start + 1, end - m_start - 1);
}

// Finds the first child element of that name; false when there is none.
bool findChild(ChildScanner& scanner, QByteArrayView name)
{
    while (scanner.next())
        if (scanner.name() == name) return true;
    return false;
}

// Where each top-level element of a text of them ends; none when the text
// is no XML.
std::optional<std::vector<qsizetype>> elementEnds(QByteArrayView content)
{
    std::vector<qsizetype> ends;
    ChildScanner scanner(content, 0);
    while (scanner.next())
        ends.push_back(scanner.end());
    if (scanner.failed() || scanner.stop() != content.size()) return std::nullopt;
    return ends;
}

} // namespace

std::optional<BodyCut> cutBody(QByteArray xml)
{
    ChildScanner root(xml, 0);
    if (!findChild(root, "w:document") || root.empty()) return std::nullopt;
    ChildScanner document(xml, root.contentStart());
    if (!findChild(document, "w:body") || document.empty()) return std::nullopt;
    const qsizetype start = document.contentStart();
    ChildScanner body(xml, start);
    std::vector<qsizetype> ends;
    bool section = false;
    while (body.next()) {
        section = body.name() == "w:sectPr";
        if (section) break;
        ends.push_back(body.end() - start);
    }
    if (body.failed() || (!section && body.stop() == xml.size())) return std::nullopt;
    const qsizetype end = section ? body.start() : body.stop();
    // Blank text alone stays or goes by what follows it in the body: the
    // whole body's parse decides.
    if (ends.empty() && end > start) return std::nullopt;
    BodyCut cut;
    cut.frame = xml.left(start) + xml.mid(end);
    xml.truncate(end);
    cut.content = std::move(xml.remove(0, start));
    cut.elementEnds = std::move(ends);
    return cut;
}

std::optional<DocxBodyPieces> DocxBodyPieces::cut(QByteArray content,
                                                  std::vector<qsizetype> elementEnds)
{
    // The last piece takes whatever text follows the last element.
    if (elementEnds.empty())
        elementEnds.push_back(content.size());
    else
        elementEnds.back() = content.size();
    DocxBodyPieces pieces(std::move(content));
    for (size_t next = 0; next < elementEnds.size();)
        if (!pieces.addPiece(elementEnds, next)) return std::nullopt;
    return pieces;
}

// Takes the next piece, from the element `next` on: up to kPiece of text,
// and on while a field is left open at its end.
bool DocxBodyPieces::addPiece(const std::vector<qsizetype>& elementEnds, size_t& next)
{
    const qsizetype from = m_ends.empty() ? 0 : m_ends.back();
    for (qsizetype size = kPiece;; size *= 2) {
        const auto to = std::lower_bound(elementEnds.begin() + qsizetype(next),
                                         elementEnds.end() - 1, from + size);
        pugi::xml_document piece;
        if (!parse(piece, from, *to)) return false;
        const pugi::xml_node body = piece.first_child();
        const bool marks = office::marksRecordRows(body);
        const unsigned highest = office::highestDrawingId(body);
        // Only a field of runs (w:fldChar) goes on past an element's end.
        const bool runFields =
            QByteArrayView(m_content).sliced(from, *to - from).contains("w:fldChar");
        if (to != elementEnds.end() - 1 && runFields && leavesFieldOpen({body})) continue;
        m_marksRecordRows = m_marksRecordRows || marks;
        m_highestDrawingId = std::max(m_highestDrawingId, highest);
        m_ends.push_back(*to);
        next = size_t(to - elementEnds.begin()) + 1;
        return true;
    }
}

bool DocxBodyPieces::parse(pugi::xml_document& piece, qsizetype from, qsizetype to) const
{
    const QByteArray xml =
        "<w:body>" + QByteArrayView(m_content).sliced(from, to - from).toByteArray() + "</w:body>";
    return bool(parseXml(piece, xml));
}

std::optional<DocxBodyPieces> DocxBodyPieces::takenOut(pugi::xml_node body)
{
    QByteArray content;
    const pugi::xml_node section = body.child("w:sectPr");
    for (pugi::xml_node node = body.first_child(); node != section;) {
        const pugi::xml_node next = node.next_sibling();
        content += xmlBytes(node);
        body.remove_child(node);
        node = next;
    }
    std::optional<std::vector<qsizetype>> ends = elementEnds(content);
    if (!ends) return std::nullopt;
    return cut(std::move(content), std::move(*ends));
}

void DocxBodyPieces::forEach(const std::function<void(pugi::xml_node, bool)>& visit) const
{
    qsizetype from = 0;
    for (size_t i = 0; i < m_ends.size(); ++i) {
        pugi::xml_document piece;
        parse(piece, from, m_ends[i]);
        visit(piece.first_child(), i + 1 == m_ends.size());
        from = m_ends[i];
    }
}

} // namespace office
