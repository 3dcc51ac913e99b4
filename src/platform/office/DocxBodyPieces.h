#pragma once

#include <QByteArray>

#include <pugixml.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace office {

// A main part's text cut around its body's content, the body's children
// before its final section properties, found without parsing the part.
struct BodyCut {
    QByteArray frame;                   // the part without the content
    QByteArray content;                 // the content alone
    std::vector<qsizetype> elementEnds; // past each top-level element of the content
};
// None when the text is not a document with a body, or when the content
// holds text but no element: such a part is better parsed whole.
std::optional<BodyCut> cutBody(QByteArray xml);

// A body's content read a piece at a time: cut between its top-level
// elements where no field is open, each piece parsed only while it is used,
// so that no tree of the whole content is ever held. Pieces are parsed as a
// w:body of their own, which keeps or drops blank text as the whole body did.
class DocxBodyPieces {
public:
    // Parses the content once, a piece at a time, to find where it can be cut
    // (at some of its top-level elements' ends) and what it holds; none when
    // it is no XML.
    static std::optional<DocxBodyPieces> cut(QByteArray content,
                                             std::vector<qsizetype> elementEnds);
    // The content of a parsed body, taken out of it.
    static std::optional<DocxBodyPieces> takenOut(pugi::xml_node body);

    // Whether the bookmark of the record rows starts in the content.
    bool marksRecordRows() const { return m_marksRecordRows; }
    unsigned highestDrawingId() const { return m_highestDrawingId; }
    // Parses each piece in turn (at least one, empty when the content is) and
    // hands over its w:body, which the visit may change.
    void forEach(const std::function<void(pugi::xml_node body, bool last)>& visit) const;

private:
    explicit DocxBodyPieces(QByteArray content)
        : m_content(std::move(content))
    {
    }
    bool addPiece(const std::vector<qsizetype>& elementEnds, size_t& next);
    bool parse(pugi::xml_document& piece, qsizetype from, qsizetype to) const;

    QByteArray m_content;
    std::vector<qsizetype> m_ends; // where each piece ends in m_content
    bool m_marksRecordRows = false;
    unsigned m_highestDrawingId = 0;
};

} // namespace office
