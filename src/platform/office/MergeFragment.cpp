#include "MergeFragment.h"

#include "DocxFieldFiller.h"
#include "XmlPart.h"

namespace office {

namespace {

// What stands for a slot in the compiled text until the text is cut there:
// an element where a field stood, an attribute value where a drawing is
// numbered.
constexpr char kSlotElement[] = "dovrel-slot";
constexpr QByteArrayView kSlotStart = "<dovrel-slot n=\"";
constexpr char kDrawingId[] = "dovrel-drawing";
constexpr QByteArrayView kDrawingValue = "\"dovrel-drawing\"";

// Text as XML character data: what pugixml would write for it.
void appendEscaped(QByteArray& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    qsizetype from = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const char* entity = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : nullptr;
        if (!entity) continue;
        out.append(utf8.constData() + from, i - from);
        out += entity;
        from = i + 1;
    }
    out.append(utf8.constData() + from, utf8.size() - from);
}

// Where a mark next stands in a text from a position on. It is looked for
// again only once the position has passed it: a search from every slot to
// the end would read the text once per slot.
class MarkAhead {
public:
    MarkAhead(const QByteArray& text, QByteArrayView mark)
        : m_text(text)
        , m_mark(mark)
        , m_at(text.indexOf(mark))
    {
    }
    qsizetype from(qsizetype position)
    {
        if (m_at >= 0 && m_at < position) m_at = m_text.indexOf(m_mark, position);
        return m_at;
    }

private:
    const QByteArray& m_text;
    QByteArrayView m_mark;
    qsizetype m_at;
};

// The value as the run that shows it, in the field's format.
void appendValueRun(QByteArray& out, const QByteArray& format, const QString& value)
{
    if (value.isEmpty()) return;
    out += "<w:r>";
    out += format;
    for (const RunPiece& piece : runPieces(value)) {
        if (piece.kind == RunPiece::Kind::Break) {
            out += "<w:br/>";
        } else if (piece.kind == RunPiece::Kind::Tab) {
            out += "<w:tab/>";
        } else {
            const bool blankEnd = piece.text.front().isSpace() || piece.text.back().isSpace();
            out += blankEnd ? "<w:t xml:space=\"preserve\">" : "<w:t>";
            appendEscaped(out, piece.text);
            out += "</w:t>";
        }
    }
    out += "</w:r>";
}

} // namespace

// Takes the fields out, a slot element where each stood, and keeps what each
// one needs to be written.
class MergeFragment::SlotSink : public MergeFieldSink {
public:
    void mergeField(const MergeFieldInstruction& field, const pugi::xml_node& before,
                    const pugi::xml_node& format) override
    {
        mark(before);
        fields.push_back({Slot::Kind::Field, field, format ? xmlBytes(format) : QByteArray()});
    }
    void nextField(const pugi::xml_node& before) override
    {
        mark(before);
        fields.push_back({Slot::Kind::Next, MergeFieldInstruction(QString()), {}});
    }

    std::vector<Slot> fields;

private:
    void mark(const pugi::xml_node& before)
    {
        pugi::xml_node slot = before.parent().insert_child_before(kSlotElement, before);
        slot.append_attribute("n") = unsigned(fields.size());
    }
};

MergeFragment::MergeFragment(bool numberDrawings)
    : m_numberDrawings(numberDrawings)
{
}

MergeFragment::MergeFragment(const std::vector<pugi::xml_node>& nodes, bool numberDrawings)
    : MergeFragment(numberDrawings)
{
    append(nodes);
}

void MergeFragment::append(const std::vector<pugi::xml_node>& nodes)
{
    SlotSink sink;
    replaceMergeFields(nodes, sink);
    if (m_numberDrawings)
        for (const pugi::xml_node& root : nodes)
            forEachElement(root, [](pugi::xml_node node) {
                if (is(node, "wp:docPr")) node.attribute("id").set_value(kDrawingId);
                return true;
            });
    QByteArray xml;
    for (const pugi::xml_node& node : nodes)
        xml += xmlBytes(node);
    xml.squeeze(); // kept as long as the fragment, without the room it grew into
    if (!m_parts.empty())
        m_slots.push_back({Slot::Kind::Seam, MergeFieldInstruction(QString()), {}});
    // The views stay good: a part's text stays where it is as m_parts grows.
    split(m_parts.emplace_back(std::move(xml)), sink.fields);
}

// Cuts a part at each slot, in the order they come; the slots' fields are
// moved into place, each taken once.
void MergeFragment::split(const QByteArray& part, std::vector<Slot>& fields)
{
    const QByteArrayView xml = part;
    MarkAhead fieldMark(part, kSlotStart), drawingMark(part, kDrawingValue);
    qsizetype from = 0;
    while (true) {
        const qsizetype field = fieldMark.from(from);
        const qsizetype drawing = drawingMark.from(from);
        if (field < 0 && drawing < 0) break;
        if (drawing >= 0 && (field < 0 || drawing < field)) {
            // The attribute keeps its quotes; only its value is the slot.
            m_texts.push_back(xml.sliced(from, drawing + 1 - from));
            m_slots.push_back({Slot::Kind::Drawing, MergeFieldInstruction(QString()), {}});
            from = drawing + kDrawingValue.size() - 1;
            continue;
        }
        const qsizetype number = field + kSlotStart.size();
        const qsizetype quote = xml.indexOf('"', number);
        m_texts.push_back(xml.sliced(from, field - from));
        Slot& slot = fields[size_t(xml.sliced(number, quote - number).toUInt())];
        if (slot.kind == Slot::Kind::Next) ++m_nextFields;
        m_slots.push_back(std::move(slot));
        from = xml.indexOf('>', quote) + 1;
    }
    m_texts.push_back(xml.sliced(from));
}

template <typename WriteSlot>
bool MergeFragment::inPieces(const Sink& out, WriteSlot&& writeSlot) const
{
    // Pieces of about this size: a large copy is never held whole.
    constexpr qsizetype kPiece = 1 << 16;
    QByteArray piece;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        piece.append(m_texts[i]);
        writeSlot(piece, m_slots[i]);
        if (piece.size() < kPiece) continue;
        if (!out(piece)) return false;
        piece.resize(0);
    }
    if (!m_texts.empty()) piece.append(m_texts.back());
    return out(piece);
}

bool MergeFragment::write(const Sink& out, MergeCursor& cursor, unsigned& nextDrawingId) const
{
    return inPieces(out, [&cursor, &nextDrawingId](QByteArray& piece, const Slot& slot) {
        if (slot.kind == Slot::Kind::Drawing)
            piece += QByteArray::number(nextDrawingId++);
        else if (slot.kind == Slot::Kind::Next)
            cursor.next();
        else if (slot.kind == Slot::Kind::Field)
            appendValueRun(piece, slot.format,
                           slot.field.format(cursor.value(slot.field.fieldName())));
    });
}

void MergeFragment::shape(const Sink& read) const
{
    inPieces(read, [](QByteArray& piece, const Slot& slot) {
        if (slot.kind == Slot::Kind::Drawing)
            piece += '0';
        else if (slot.kind == Slot::Kind::Field)
            piece += "<w:r>" + slot.format + "</w:r>";
    });
}

} // namespace office
