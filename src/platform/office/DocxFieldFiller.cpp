/*
 * Turns Word merge fields in a pugixml tree into whatever a sink puts in their place. Runs are
 * first split so that a field piece stands alone, then flattened into a token list, on which
 * fields are matched as index ranges. FieldReplacer walks those ranges, lets the sink insert
 * before the field, then removes the field's nodes. The order matters: splitting creates runs that
 * the token list must include, and a field knows its nodes only by their index in that list.
 */
#include "DocxFieldFiller.h"

#include "MergeFieldInstruction.h"
#include "XmlChars.h"
#include "XmlPart.h"

#include <QRegularExpression>

#include <cstring>
#include <unordered_set>

namespace office {

namespace {

bool isFieldPiece(const pugi::xml_node& child)
{
    return is(child, "w:fldChar") || is(child, "w:instrText");
}

std::vector<pugi::xml_node> contentChildren(const pugi::xml_node& run)
{
    // Handles are gathered first because the caller moves these children to other runs, which
    // would upset a walk over the live child list.
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node child : run.children()) {
        if (child.type() == pugi::node_element && !is(child, "w:rPr")) out.push_back(child);
    }
    return out;
}

// Gives every field character and instruction piece a run of its own, so that a field
// is a sequence of whole runs that can be taken out.
void isolateFieldPieces(const pugi::xml_node& run)
{
    std::vector<pugi::xml_node> children = contentChildren(run);
    const bool mixed =
        children.size() > 1 && std::any_of(children.begin(), children.end(), isFieldPiece);
    if (!mixed) return;
    // The first child stays in the original run and the others, plain text included, move to new
    // ones. Advancing `last` keeps their order: a run of properties, begin, instruction and
    // separate becomes three runs, each with the same properties.
    pugi::xml_node last = run;
    for (size_t i = 1; i < children.size(); ++i) {
        pugi::xml_node piece = run.parent().insert_child_after("w:r", last);
        if (pugi::xml_node format = run.child("w:rPr")) piece.append_copy(format);
        piece.append_move(children[i]);
        last = piece;
    }
}

// Descends into runs too, since a drawing in a run can hold runs of its own. Those handles survive
// the split, which moves content nodes instead of copying them.
void collectRuns(const pugi::xml_node& node, std::vector<pugi::xml_node>& runs)
{
    if (is(node, "w:r")) runs.push_back(node);
    for (pugi::xml_node child : node.children())
        collectRuns(child, runs);
}

enum class Piece { Begin, Instruction, Separate, End, Other, Simple };

struct Token {
    Piece piece;
    pugi::xml_node node;
};

Piece pieceOf(const pugi::xml_node& node)
{
    if (is(node, "w:fldSimple")) return Piece::Simple;
    // Once the runs are split, a run holds at most one field piece, so the order of these tests
    // does not matter. A run without w:fldChar gives an empty type and ends as Other.
    if (node.child("w:instrText")) return Piece::Instruction;
    const std::string type = node.child("w:fldChar").attribute("w:fldCharType").value();
    if (type == "begin") return Piece::Begin;
    if (type == "separate") return Piece::Separate;
    return type == "end" ? Piece::End : Piece::Other;
}

// Runs and simple fields in document order; a simple field's own runs are its result.
void collectTokens(const pugi::xml_node& node, std::vector<Token>& tokens)
{
    const bool simple = is(node, "w:fldSimple");
    if (simple || is(node, "w:r")) tokens.push_back({pieceOf(node), node});
    if (simple) return;
    for (pugi::xml_node child : node.children())
        collectTokens(child, tokens);
}

// Positions are indexes into the token list. A `separate` of 0 means no separator: one is recorded
// only after a begin, so it cannot stand at index 0. `end` counts only when `closed` is set.
struct Field {
    size_t begin = 0;
    size_t separate = 0;
    size_t end = 0;
    QString instruction;
    bool closed = false;
};

struct Fields {
    std::vector<Field> all;
    bool leftOpen = false; // a field begun is not ended
};

// Nested fields are matched with a stack of indexes into `fields`, as pointers would not survive
// its growth. Begin, instruction, separate, text, end at tokens 0 to 4 give begin 0, separate 2,
// end 4. Outer fields come before the ones inside them.
Fields matchFields(const std::vector<Token>& tokens)
{
    std::vector<Field> fields;
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.piece == Piece::Simple) {
            fields.push_back({i, i, i, qs(token.node.attribute("w:instr")), true});
        } else if (token.piece == Piece::Begin) {
            open.push_back(fields.size());
            fields.push_back({i, 0, 0, {}, false});
        } else if (open.empty()) {
            // A separator, instruction or end outside any open field belongs to none and is passed
            // over.
            continue;
        } else if (token.piece == Piece::Instruction && fields[open.back()].separate == 0) {
            // Pieces join the innermost open field, and only before its separator; instruction
            // text in the shown result is not part of it.
            fields[open.back()].instruction += qs(token.node.child("w:instrText").text());
        } else if (token.piece == Piece::Separate) {
            fields[open.back()].separate = i;
        } else if (token.piece == Piece::End) {
            fields[open.back()].end = i;
            fields[open.back()].closed = true;
            open.pop_back();
        }
    }
    return {std::move(fields), !open.empty()};
}

// The text must not be empty, as its first and last characters are read; runPieces makes no empty
// text piece. Without the attribute, readers may drop spaces at either end.
void appendText(pugi::xml_node run, const QString& text)
{
    pugi::xml_node t = run.append_child("w:t");
    if (text.front().isSpace() || text.back().isSpace())
        t.append_attribute("xml:space") = "preserve";
    t.text().set(text.toUtf8().constData());
}

// A run with the text, its line breaks as w:br and its tabs as w:tab.
void insertValueRun(const pugi::xml_node& before, const pugi::xml_node& format, const QString& text)
{
    if (text.isEmpty()) return;
    pugi::xml_node run = before.parent().insert_child_before("w:r", before);
    if (format) run.append_copy(format);
    for (const RunPiece& piece : runPieces(text)) {
        if (piece.kind == RunPiece::Kind::Break)
            run.append_child("w:br");
        else if (piece.kind == RunPiece::Kind::Tab)
            run.append_child("w:tab");
        else
            appendText(run, piece.text);
    }
}

// Fills each field with the cursor's value as it comes.
class CursorSink : public MergeFieldSink {
public:
    explicit CursorSink(MergeCursor& cursor)
        : m_cursor(cursor)
    {
    }
    void mergeField(const MergeFieldInstruction& field, const pugi::xml_node& before,
                    const pugi::xml_node& format) override
    {
        insertValueRun(before, format, field.format(m_cursor.value(field.fieldName())));
    }
    // Fields after this one in document order read the next record, and the cursor stays there
    // when the filling ends.
    void nextField(const pugi::xml_node&) override { m_cursor.next(); }

private:
    MergeCursor& m_cursor;
};

class FieldReplacer {
public:
    FieldReplacer(std::vector<Token> tokens, MergeFieldSink& sink)
        : m_tokens(std::move(tokens))
        , m_removed(m_tokens.size(), false)
        , m_sink(sink)
    {
    }
    void replace(const Field& field);

private:
    pugi::xml_node resultFormat(const Field& field) const;
    void remove(const Field& field);

    std::vector<Token> m_tokens;
    std::vector<bool> m_removed;
    MergeFieldSink& m_sink;
};

void FieldReplacer::replace(const Field& field)
{
    // A field inside one already taken out has lost its nodes, so it must not be looked at again.
    if (!field.closed || m_removed[field.begin]) return;
    const MergeFieldInstruction instruction(field.instruction);
    // The field stays, but merge fields nested in it have entries of their own and are still
    // replaced.
    if (instruction.kind() == MergeFieldInstruction::Kind::Other) return;
    if (instruction.kind() == MergeFieldInstruction::Kind::Next)
        m_sink.nextField(m_tokens[field.begin].node);
    else
        m_sink.mergeField(instruction, m_tokens[field.begin].node, resultFormat(field));
    // Comes after the sink call, which needs the first node in the tree as the place to insert
    // before.
    remove(field);
}

// The format of the field's shown result, which Word keeps for the merged value.
pugi::xml_node FieldReplacer::resultFormat(const Field& field) const
{
    const pugi::xml_node begin = m_tokens[field.begin].node;
    if (m_tokens[field.begin].piece == Piece::Simple)
        return begin.find_child([](pugi::xml_node n) { return is(n, "w:r"); }).child("w:rPr");
    // The first text run between separator and end decides; without a separator or such a run, the
    // format of the begin run serves.
    for (size_t i = field.separate + 1; field.separate > 0 && i < field.end; ++i) {
        if (m_tokens[i].piece == Piece::Other && m_tokens[i].node.child("w:t"))
            return m_tokens[i].node.child("w:rPr");
    }
    return begin.child("w:rPr");
}

// Takes the field's runs out. A run inside another one of them (in a drawing) goes
// with it, and is not touched on its own.
void FieldReplacer::remove(const Field& field)
{
    std::unordered_set<pugi::xml_node_struct*> inField;
    for (size_t i = field.begin; i <= field.end; ++i)
        inField.insert(m_tokens[i].node.internal_object());
    // Gathered in full before the first removal, because removing a run destroys the runs within
    // it and the parent walk would then read dead nodes.
    std::vector<pugi::xml_node> outermost;
    for (size_t i = field.begin; i <= field.end; ++i) {
        m_removed[i] = true;
        bool nested = false;
        for (pugi::xml_node up = m_tokens[i].node.parent(); up && !nested; up = up.parent())
            nested = inField.count(up.internal_object()) > 0;
        if (!nested) outermost.push_back(m_tokens[i].node);
    }
    for (pugi::xml_node& node : outermost)
        node.parent().remove_child(node);
}

// The runs and simple fields of the nodes in document order, each field
// piece in a run of its own.
std::vector<Token> fieldTokens(const std::vector<pugi::xml_node>& roots)
{
    // All runs are collected before the first is split, so the new runs do not disturb the walk.
    // The roots share one token list, so a field may begin in one root and end in a later one.
    std::vector<pugi::xml_node> runs;
    for (const pugi::xml_node& root : roots)
        collectRuns(root, runs);
    for (const pugi::xml_node& run : runs)
        isolateFieldPieces(run);

    std::vector<Token> tokens;
    for (const pugi::xml_node& root : roots)
        collectTokens(root, tokens);
    return tokens;
}

} // namespace

void replaceMergeFields(const std::vector<pugi::xml_node>& roots, MergeFieldSink& sink)
{
    std::vector<Token> tokens = fieldTokens(roots);
    const Fields fields = matchFields(tokens);
    FieldReplacer replacer(std::move(tokens), sink);
    for (const Field& field : fields.all)
        replacer.replace(field);
}

bool leavesFieldOpen(const std::vector<pugi::xml_node>& roots)
{
    return matchFields(fieldTokens(roots)).leftOpen;
}

void fillMergeFields(const std::vector<pugi::xml_node>& roots, MergeCursor& cursor)
{
    CursorSink sink(cursor);
    replaceMergeFields(roots, sink);
}

std::vector<RunPiece> runPieces(const QString& value)
{
    // The pair comes first in the pattern so that \r\n counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    std::vector<RunPiece> out;
    const QString text = xmlText(value);
    // Most values are one line without tabs, which need no cutting.
    const auto cuts = [](QChar c) { return c == u'\t' || c == u'\n' || c == u'\r'; };
    if (std::none_of(text.cbegin(), text.cend(), cuts)) {
        if (!text.isEmpty()) out.push_back({RunPiece::Kind::Text, text});
        return out;
    }
    const QStringList lines = text.split(lineBreak);
    // Separators are put between parts and empty parts add no text: "a\tb\r\n\nc" gives a, Tab, b,
    // Break, Break, c.
    for (qsizetype l = 0; l < lines.size(); ++l) {
        if (l > 0) out.push_back({RunPiece::Kind::Break, {}});
        const QStringList pieces = lines.at(l).split(u'\t');
        for (qsizetype p = 0; p < pieces.size(); ++p) {
            if (p > 0) out.push_back({RunPiece::Kind::Tab, {}});
            if (!pieces.at(p).isEmpty()) out.push_back({RunPiece::Kind::Text, pieces.at(p)});
        }
    }
    return out;
}

} // namespace office
