#pragma once

#include "platform/office/MergeCursor.h"
#include "platform/office/MergeFieldInstruction.h"

#include <QByteArray>
#include <QByteArrayView>

#include <pugixml.hpp>

#include <deque>
#include <functional>
#include <vector>

namespace office {

// A piece of a document compiled once to be written again and again, a
// record's values in it each time: its XML as text, with a slot where each
// merge field stood and, when asked, where each drawing takes its number.
// Writing a copy joins texts: no document tree is copied, filled or printed.
class MergeFragment {
public:
    // An empty piece, compiled a part at a time by append(). The drawings
    // (wp:docPr) are numbered as copies are written when `numberDrawings`,
    // and keep their own numbers otherwise.
    explicit MergeFragment(bool numberDrawings);
    // The piece of the nodes alone.
    MergeFragment(const std::vector<pugi::xml_node>& nodes, bool numberDrawings);

    // Compiles the nodes onto the end of the piece, their merge fields taken
    // out of them in place: a copy of a large body would be one more tree of
    // all of it. A field must begin and end within one call.
    void append(const std::vector<pugi::xml_node>& nodes);

    // How many records a copy moves the cursor on by (its NEXT fields).
    int nextFields() const { return m_nextFields; }
    // Where a copy goes, in pieces in order; false when a piece could not go.
    using Sink = std::function<bool(QByteArrayView)>;
    // Writes a copy filled from the cursor, which its NEXT fields move on;
    // drawings numbered from `nextDrawingId` on.
    bool write(const Sink& out, MergeCursor& cursor, unsigned& nextDrawingId) const;
    // A copy's shape: each field an empty run in its format, each drawing
    // numbered 0. A copy is well-formed when its shape is, whatever its
    // values.
    void shape(const Sink& read) const;

private:
    struct Slot {
        // A seam joins the texts of two parts appended, and writes nothing.
        enum class Kind { Field, Next, Drawing, Seam } kind;
        MergeFieldInstruction field{QString()};
        QByteArray format; // the run properties of the field's value, as XML
    };
    class SlotSink;
    void split(const QByteArray& xml, std::vector<Slot>& fields);
    // Hands the texts over in pieces, `writeSlot` appending each slot's part.
    template <typename WriteSlot> bool inPieces(const Sink& out, WriteSlot&& writeSlot) const;

    // The compiled text, slots and all, a text for each part appended: one
    // text of all of it would be copied whole each time it grew, and held
    // twice on the way.
    std::vector<QByteArray> m_parts;
    // The pieces of the parts before each slot, then after the last: views,
    // not copies, which would hold the whole text twice. Deques grow without
    // copying what they hold.
    std::deque<QByteArrayView> m_texts;
    std::deque<Slot> m_slots;
    int m_nextFields = 0;
    bool m_numberDrawings;
};

} // namespace office
