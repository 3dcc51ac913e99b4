/*
 * Keeps a stylesheet as an XML document and derives new cell formats from existing ones on
 * request. Loading lists the fonts, cell formats and borders by position and indexes them by their
 * serialised text. A request for a number format, bold or edges copies the base entry, changes the
 * copy, and either finds an equal entry or keeps the copy at the end of its list. Positions
 * already handed out therefore stay valid, and answers are remembered per style. load must have
 * succeeded first, because lookups fall back to entry 0.
 */
#include "XlsxStyles.h"

#include "XlsxSheet.h"
#include "XmlPart.h"

namespace office {

namespace {

// New number formats get ids from here up; lower ones are left to the built-in formats.
constexpr int kFirstCustomFormat = 164;

void setAttribute(pugi::xml_node node, const char* name, int value)
{
    // An attribute that exists is changed in place, since appending would leave two of the same
    // name.
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) attribute = node.append_attribute(name);
    attribute.set_value(value);
}

void setText(pugi::xml_node node, const char* name, const char* value)
{
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) attribute = node.append_attribute(name);
    attribute.set_value(value);
}

void indexChildren(const pugi::xml_node& parent, const char* name,
                   std::vector<pugi::xml_node>& list, QHash<QByteArray, int>& index)
{
    for (const pugi::xml_node child : parent.children(name)) {
        // Of two equal entries the later position wins in the index, but both stay in the list, so
        // that list positions match the ids that the file uses.
        index.insert(xmlBytes(child), int(list.size()));
        list.push_back(child);
    }
}

bool isBold(const pugi::xml_node& font)
{
    const pugi::xml_node b = font.child("b");
    // A b element without val means bold; only a val that reads as false turns it off.
    return b && b.attribute("val").as_bool(true);
}

// The edges in the order a border lists them.
constexpr std::pair<const char*, int> kEdges[] = {
    {"left", EdgeLeft}, {"right", EdgeRight}, {"top", EdgeTop}, {"bottom", EdgeBottom}};

} // namespace

Result<> XlsxStyles::load(const QByteArray& xml)
{
    if (Result<> parsed = parseXml(m_xml, xml); !parsed) return parsed;
    const pugi::xml_node root = m_xml.child("styleSheet");
    for (const pugi::xml_node format : root.child("numFmts").children("numFmt")) {
        const int id = format.attribute("numFmtId").as_int();
        const QString code = qs(format.attribute("formatCode"));
        // Kept in both directions: by code to reuse a format, by id to tell whether a style shows
        // dates.
        m_customFormats.insert(code, id);
        m_formatCodes.insert(id, code);
    }
    indexChildren(root.child("fonts"), "font", m_fonts, m_fontIndex);
    indexChildren(root.child("cellXfs"), "xf", m_xfs, m_xfIndex);
    indexChildren(root.child("borders"), "border", m_borders, m_borderIndex);
    // Entry 0 of both lists is the fallback for ids out of range, so neither may be empty. Borders
    // may be missing, as newBorder makes the first one.
    if (m_fonts.empty() || m_xfs.empty())
        return Failure(QStringLiteral("La hoja de estilos no tiene fuentes o formatos de celda"));
    return {};
}

int XlsxStyles::withNumberFormat(int style, const QString& code)
{
    const QPair<int, QString> key(style, code);
    if (const auto it = m_formatted.constFind(key); it != m_formatted.cend()) return *it;
    const pugi::xml_node base = xfNode(style);
    const int id = numberFormatId(code);
    int derived = style;
    // A style that already has the format is its own answer, and no entry is added.
    if (base.attribute("numFmtId").as_int() != id) {
        derived = variant(base, "numFmtId", id, "applyNumberFormat");
    }
    m_formatted.insert(key, derived);
    return derived;
}

int XlsxStyles::withBold(int style)
{
    if (const auto it = m_bolded.constFind(style); it != m_bolded.cend()) return *it;
    const pugi::xml_node base = xfNode(style);
    const size_t fontId = base.attribute("fontId").as_uint();
    // A font id past the list reads as the first font.
    const pugi::xml_node font = m_fonts[fontId < m_fonts.size() ? fontId : 0];
    int derived = style;
    if (!isBold(font)) {
        pugi::xml_node boldFont = font.parent().append_copy(font);
        // A b element found here can only say not bold, so it gives way to a bare one, which reads
        // as bold.
        boldFont.remove_child("b");
        boldFont.prepend_child("b");
        // The font is settled first, since the new cell format needs its final id: that of an
        // equal font, or of the one just added.
        derived = variant(base, "fontId", reuseOrAdd(m_fonts, m_fontIndex, boldFont), "applyFont");
    }
    m_bolded.insert(style, derived);
    return derived;
}

int XlsxStyles::withEdges(int style, int edges)
{
    const QPair<int, int> key(style, edges);
    if (const auto it = m_edged.constFind(key); it != m_edged.cend()) return *it;
    int derived = style;
    // Only a missing edge calls for a new border: a style with left and top lines, asked for top,
    // comes back unchanged.
    if ((this->edges(style) & edges) != edges) {
        const pugi::xml_node base = xfNode(style);
        // The copy is already in the document at this point; reuseOrAdd takes it out again if an
        // equal border exists.
        pugi::xml_node border = newBorder(base.attribute("borderId").as_uint());
        for (const auto& [name, flag] : kEdges) {
            // Edges not asked for keep the line they had in the base border.
            if (!(edges & flag)) continue;
            pugi::xml_node edge = border.child(name);
            // Clears the old colour, so that the edge ends up with just the automatic one.
            edge.remove_children();
            setText(edge, "style", "thin");
            setText(edge.append_child("color"), "auto", "1");
        }
        derived =
            variant(base, "borderId", reuseOrAdd(m_borders, m_borderIndex, border), "applyBorder");
    }
    m_edged.insert(key, derived);
    return derived;
}

// The cell format `base` with one of its parts replaced.
int XlsxStyles::variant(pugi::xml_node base, const char* part, int id, const char* apply)
{
    // The copy keeps the base's other parts, such as fill and alignment. Its apply attribute is
    // set to 1 to mark the replaced part as in use.
    pugi::xml_node candidate = base.parent().append_copy(base);
    setAttribute(candidate, part, id);
    setAttribute(candidate, apply, 1);
    return reuseOrAdd(m_xfs, m_xfIndex, candidate);
}

int XlsxStyles::edges(int style) const
{
    const size_t id = xfNode(style).attribute("borderId").as_uint();
    // A border id past the list counts as no edges.
    if (id >= m_borders.size()) return 0;
    int found = 0;
    for (const auto& [name, flag] : kEdges) {
        const char* line = m_borders[id].child(name).attribute("style").as_string();
        // Both a missing style and the style "none" mean that no line is drawn.
        if (*line && qstrcmp(line, "none") != 0) found |= flag;
    }
    return found;
}

// A copy of the border to change, in the stylesheet's list; a stylesheet
// without borders gets the empty one first, which styles without a border
// refer to.
pugi::xml_node XlsxStyles::newBorder(size_t from)
{
    pugi::xml_node borders = m_xml.child("styleSheet").child("borders");
    if (!borders) {
        // The schema fixes the order of a stylesheet's sections, and borders have their place
        // before cellStyleXfs.
        borders =
            m_xml.child("styleSheet")
                .insert_child_before("borders", m_xml.child("styleSheet").child("cellStyleXfs"));
    }
    if (m_borders.empty()) {
        pugi::xml_node empty = borders.append_child("border");
        for (const char* name : {"left", "right", "top", "bottom", "diagonal"})
            empty.append_child(name);
        // Registered by hand at position 0, so that the copy made below gets position 1 unless it
        // turns out equal to an entry.
        m_borderIndex.insert(xmlBytes(empty), 0);
        m_borders.push_back(empty);
        setAttribute(borders, "count", 1);
    }
    pugi::xml_node border = borders.append_copy(m_borders[from < m_borders.size() ? from : 0]);
    // Readers expect the edges in this order, every one of the first five there.
    for (const char* name :
         {"left", "right", "top", "bottom", "diagonal", "vertical", "horizontal"}) {
        // Moving each edge to the end in turn sorts them. A border with only top and left ends as
        // left, right, top, bottom, diagonal, the missing ones added empty; vertical and
        // horizontal are moved but not created.
        pugi::xml_node edge = border.child(name);
        if (edge)
            border.append_move(edge);
        else if (qstrcmp(name, "vertical") != 0 && qstrcmp(name, "horizontal") != 0)
            border.append_child(name);
    }
    return border;
}

DateKind XlsxStyles::dateKind(int style) const
{
    // A number that names no style reads as the first, as xfNode reads it.
    const size_t at = style >= 0 && size_t(style) < m_xfs.size() ? size_t(style) : 0;
    // Each style's kind is worked out once. The answer stays right because an entry is not changed
    // after it joins the list.
    if (at < m_dateKinds.size() && m_dateKinds[at]) return *m_dateKinds[at];
    const int id = xfNode(style).attribute("numFmtId").as_int();
    const auto custom = m_formatCodes.constFind(id);
    // A code that the stylesheet defines for an id goes before the built-in meaning of that id.
    const DateKind kind =
        custom != m_formatCodes.cend() ? customDateKind(*custom) : builtinDateKind(id);
    // Styles skipped by the resize stay unset until they are asked for.
    if (at >= m_dateKinds.size()) m_dateKinds.resize(at + 1);
    m_dateKinds[at] = kind;
    return kind;
}

QByteArray XlsxStyles::runProperties(int style, const XlsxTextFont* font) const
{
    // The text run starts from the cell's font, and the given font can only add italics or replace
    // the size.
    const size_t fontId = xfNode(style).attribute("fontId").as_uint();
    const pugi::xml_node cellFont = m_fonts[fontId < m_fonts.size() ? fontId : 0];
    const bool italic = font && font->italic;
    const bool sized = font && font->size > 0;
    // The properties are built in a document of their own, so the stylesheet does not change.
    pugi::xml_document document;
    pugi::xml_node properties = document.append_child("rPr");
    for (const pugi::xml_node property : cellFont.children()) {
        // Left out only when a replacement follows: with a cell font of 11 and a run size of 14,
        // just the 14 is written. A run font without italics keeps those of the cell.
        if ((italic && is(property, "i")) || (sized && is(property, "sz"))) continue;
        pugi::xml_node copy = properties.append_copy(property);
        // A run names its font as rFont where a font has name.
        if (is(copy, "name")) copy.set_name("rFont");
    }
    if (italic) properties.append_child("i");
    if (sized) properties.append_child("sz").append_attribute("val").set_value(font->size);
    return xmlBytes(properties);
}

QByteArray XlsxStyles::toXml() const
{
    return xmlBytes(m_xml);
}

int XlsxStyles::numberFormatId(const QString& code)
{
    // Looks among the stylesheet's own codes, then the built-in ones, and adds a format only when
    // both fail.
    if (const auto it = m_customFormats.constFind(code); it != m_customFormats.cend()) return *it;
    // Zero is a valid built-in id, so only a negative answer means none.
    if (const int builtin = builtinNumberFormat(code); builtin >= 0) return builtin;
    int id = kFirstCustomFormat;
    // Ends one past the highest id in use: 164 and 170 give 171, while ids all below 164 leave it
    // at 164.
    for (const int used : m_formatCodes.keys())
        id = std::max(id, used + 1);
    pugi::xml_node formats = section("numFmts");
    pugi::xml_node format = formats.append_child("numFmt");
    setAttribute(format, "numFmtId", id);
    format.append_attribute("formatCode").set_value(code.toUtf8().constData());
    // The new code is not in the map yet, hence the 1 added: with two formats there, the count
    // becomes 3.
    setAttribute(formats, "count", int(m_formatCodes.size() + 1));
    m_customFormats.insert(code, id);
    m_formatCodes.insert(id, code);
    m_modified = true;
    return id;
}

// An equal entry that exists is used instead of the candidate, which is dropped.
int XlsxStyles::reuseOrAdd(std::vector<pugi::xml_node>& list, QHash<QByteArray, int>& index,
                           pugi::xml_node candidate)
{
    // The candidate must have all its changes by now, since its serialised text is what tells it
    // from the others.
    const QByteArray key = xmlBytes(candidate);
    if (const auto it = index.constFind(key); it != index.cend()) {
        // The candidate was appended last, so removing it shifts no other entry.
        candidate.parent().remove_child(candidate);
        return *it;
    }
    // List and document both grow at the end, so the position is also the id in the file: after
    // five entries, 0 to 4, the new one is 5 and the count 6.
    const int position = int(list.size());
    list.push_back(candidate);
    index.insert(key, position);
    setAttribute(candidate.parent(), "count", position + 1);
    m_modified = true;
    return position;
}

pugi::xml_node XlsxStyles::xfNode(int style) const
{
    // A negative style or one past the list reads as style 0, which load makes sure exists.
    return m_xfs[style >= 0 && size_t(style) < m_xfs.size() ? size_t(style) : 0];
}

// The number formats come first in a stylesheet.
pugi::xml_node XlsxStyles::section(const char* name)
{
    pugi::xml_node root = m_xml.child("styleSheet");
    pugi::xml_node node = root.child(name);
    // A missing section goes to the very front of the stylesheet, a place that suits numFmts but
    // not the sections that follow it.
    return node ? node : root.prepend_child(name);
}

QByteArray XlsxStyles::emptyStylesheet()
{
    // Has the one font and one cell format that load requires, and entry 0 of each list that the
    // format refers to. Excel reserves the first two fills, none and gray125, so both are there
    // although no style uses the second.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/>"
        "</font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border>"
        "</borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
        "</cellStyleXfs>"
        "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
        "xfId=\"0\"/></cellXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
        "</cellStyles></styleSheet>");
}

} // namespace office
