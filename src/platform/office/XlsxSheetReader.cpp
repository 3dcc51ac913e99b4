/*
 * Reads a worksheet part slice by slice, so that the text of a long sheet is not held whole.
 * start() sets aside what precedes the rows, nextSlice() cuts the text at row ends and fills the
 * caller's rows, and frame() reads the rest and parses both ends around an empty <sheetData>; they
 * must be called in that order, as readWorksheet does. Rows of the plain form are read straight
 * from the text and others through pugixml, with the row count and numbering shared by both ways.
 */
#include "XlsxSheetReader.h"

#include "XlsxCellRef.h"
#include "XlsxPlainRows.h"
#include "XlsxText.h"
#include "XmlPart.h"
#include "ZipPackage.h"

#include <QDateTime>

#include <charconv>
#include <cstring>

namespace office {

namespace {

// Rows are parsed once this much text is waiting, filled by reads of at most kReadSize.
constexpr qsizetype kSliceSize = 1 << 20;
constexpr qsizetype kReadSize = 256 * 1024;
// A sheet may be read past the bound of a part read whole only while its rows
// come at this many bytes each at most, on average: one of office data holds
// a few hundred. A part that goes on without rows is refused early, however
// well it compresses.
constexpr qint64 kMaxRowBytes = 64 * 1024;

bool is(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

// The file's numbers have a decimal point whatever the user's locale; strtod, which
// pugixml's as_double uses, would read "1234.5" as 1234 under a Spanish locale.
double number(const pugi::xml_node& v)
{
    const char* text = v.text().get();
    // from_chars takes neither a leading space nor a plus sign: " +12.5" would fail without this.
    // Text that is no number gives 0.
    while (*text == ' ' || *text == '+')
        ++text;
    double value = 0;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

bool hasOnlyAttributes(const pugi::xml_node& node, std::initializer_list<const char*> allowed)
{
    for (const pugi::xml_attribute attribute : node.attributes()) {
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&](const char* name) { return is(attribute.name(), name); }))
            return false;
    }
    return true;
}

// A cell of the forms this layer writes itself; anything else is kept as read.
bool isPlainCell(const pugi::xml_node& c)
{
    const char* type = c.attribute("t").value();
    // An absent type reads as an empty string and means a number. Errors, ISO dates and formulas
    // with a shared text as result are not in the list, so they are kept as XML.
    const bool knownType = *type == 0 || is(type, "n") || is(type, "b") || is(type, "str") ||
                           is(type, "inlineStr") || (is(type, "s") && !c.child("f"));
    // An attribute beyond these three has no field in a cell and would be lost if the cell were
    // read as plain.
    if (!knownType || !hasOnlyAttributes(c, {"r", "s", "t"})) return false;
    for (const pugi::xml_node child : c.children()) {
        // A formula with attributes, such as a shared or an array one, is more than its text, and
        // an inline text with several children has formatting: neither is plain.
        const bool plain = is(child.name(), "v") ||
                           (is(child.name(), "f") && !child.first_attribute()) ||
                           (is(child.name(), "is") && !child.first_child().next_sibling() &&
                            is(child.first_child().name(), "t"));
        if (!plain) return false;
    }
    return true;
}

QVariant cachedValue(const pugi::xml_node& c, const XlsxSharedStrings& strings)
{
    const char* type = c.attribute("t").value();
    const pugi::xml_node v = c.child("v");
    // Without a <v> the index is -1, which gives a null text rather than the first one of the
    // table.
    if (is(type, "s")) return strings.text(v.text().as_int(-1));
    if (is(type, "b")) return v.text().as_bool();
    if (is(type, "str") || is(type, "e")) return cellText(v.text().get());
    if (is(type, "inlineStr")) return itemText(c.child("is"));
    if (is(type, "d")) return QDateTime::fromString(qs(v.text()), Qt::ISODate);
    return v ? QVariant(number(v)) : QVariant();
}

void keep(pugi::xml_node c, XlsxCell& cell, XlsxCellStore& cells, const XlsxSharedStrings& strings)
{
    // The value is read before anything is removed, since <v> may go below.
    XlsxKeptCell kept{{}, cachedValue(c, strings)};
    // Column and style live in the cell itself, where later edits change them, so the XML must not
    // hold them too.
    c.remove_attribute("r");
    c.remove_attribute("s");
    // The saved result of a formula stays only as the kept value, not in the XML.
    if (c.child("f")) c.remove_child("v");
    // Drops the leading "<c": an error cell becomes ` t="e"><v>#N/A</v></c>`, ready to follow a
    // reference and a style written anew.
    kept.xml = xmlBytes(c).mid(2);
    cell.kind = XlsxCell::Kind::Kept;
    cell.index = cells.addKept(std::move(kept));
}

void readPlain(const pugi::xml_node& c, XlsxCell& cell, XlsxCellStore& cells,
               const XlsxSharedStrings& strings)
{
    const char* type = c.attribute("t").value();
    const pugi::xml_node v = c.child("v");
    using Kind = XlsxCell::Kind;
    // Tested first because the type of a formula's cell describes its result: a `str` here is no
    // inline text.
    if (const pugi::xml_node f = c.child("f")) {
        cell.kind = Kind::Formula;
        cell.index = cells.addFormula({cellText(f.text().get()), cachedValue(c, strings), false});
    } else if (is(type, "s")) {
        cell.kind = Kind::SharedText;
        cell.index = v.text().as_int();
    } else if (is(type, "inlineStr") || is(type, "str")) {
        cell.kind = Kind::InlineText;
        cell.index = cells.addText(cachedValue(c, strings).toString());
    } else if (v) {
        // A cell with neither a text type nor a <v> sets nothing here; only its style counts.
        cell.kind = is(type, "b") ? Kind::Boolean : Kind::Number;
        cell.number = is(type, "b") ? double(v.text().as_bool()) : number(v);
    }
}

// False when a cell, counted on from the one before, lies past a sheet's
// columns: whoever reads the sheet would take its extent from it.
bool readRow(const pugi::xml_node& node, XlsxRow& row, XlsxCellStore& cells,
             const XlsxSharedStrings& strings)
{
    for (const pugi::xml_attribute attribute : node.attributes()) {
        // The row has its own number, and `spans` would no longer hold once cells are added past
        // it.
        if (!is(attribute.name(), "r") && !is(attribute.name(), "spans"))
            appendAttribute(row.attributes, attribute.name(), attribute.value());
    }
    int lastColumn = 0;
    for (const pugi::xml_node c : node.children("c")) {
        const char* reference = c.attribute("r").value();
        const int given = columnOfReference(reference, reference + std::strlen(reference));
        // A cell without a reference follows the one before: A1, none, F1, none give columns 1, 2,
        // 6 and 7.
        const int column = given > 0 ? given : lastColumn + 1;
        if (column > XlsxCellRef::kMaxColumns) return false;
        lastColumn = column;
        XlsxCell& cell = cells.cell(row, column);
        cell.style = c.attribute("s").as_int();
        if (isPlainCell(c))
            readPlain(c, cell, cells, strings);
        else
            keep(c, cell, cells, strings);
    }
    return true;
}

// Where the start tag of <sheetData> ends, and whether it closes itself; -1
// when the text holds no complete one yet.
std::pair<qsizetype, bool> sheetDataTag(const QByteArray& text, qsizetype& start)
{
    static const QByteArray open = "<sheetData";
    for (qsizetype at = text.indexOf(open); at >= 0; at = text.indexOf(open, at + 1)) {
        const qsizetype after = at + open.size();
        // The text ends right after the name, so it cannot be told yet whether the name goes on;
        // the caller reads more and asks again.
        if (after >= text.size()) return {-1, false};
        const char next = text[after];
        // A longer element name that only begins the same way is passed over.
        if (next != '>' && next != '/' && next != ' ' && next != '\t' && next != '\r' &&
            next != '\n')
            continue;
        const qsizetype end = text.indexOf('>', after);
        if (end < 0) return {-1, false};
        start = at;
        // `start` is where the tag begins and the first value is just past its ">"; a "/" before
        // that means there are no rows.
        return {end + 1, text[end - 1] == '/'};
    }
    return {-1, false};
}

} // namespace

XlsxSheetReader::XlsxSheetReader(QIODevice& in, const XlsxSharedStrings& strings)
    : m_in(in)
    , m_strings(strings)
{
}

// Nothing more is read once the part failed.
Failure XlsxSheetReader::fail(Failure why)
{
    m_state = State::Done;
    return why;
}

// Appends what the device gives next: whether it gave any. A failure when the
// device fails, and when the text held, or the part read for the rows found
// in it, passes the bounds.
Result<bool> XlsxSheetReader::readMore()
{
    const qsizetype had = m_text.size();
    m_text.resize(had + kReadSize);
    const qint64 n = m_in.read(m_text.data() + had, kReadSize);
    // Cut back to what was really read; a failed read gives a negative count and must leave the
    // text as it was.
    m_text.resize(had + std::max<qint64>(n, 0));
    m_read += std::max<qint64>(n, 0);
    // The text held has a fixed bound, with m_after in it because readToEnd moves text there. The
    // total read may pass that bound only as rows are parsed: 10000 rows allow 10000 × 65536 =
    // 655360000 bytes.
    if (m_text.size() + m_after.size() > ZipPackage::kMaxPartSize ||
        (m_read > ZipPackage::kMaxPartSize && m_read > m_rows * kMaxRowBytes))
        return Failure(QStringLiteral("La hoja ocupa demasiado para las filas que tiene"));
    if (n < 0)
        return Failure(QStringLiteral("No se puede leer la hoja: %1").arg(m_in.errorString()));
    return n > 0;
}

// For callers that still lack something: here the end of the part is a failure too, with `cut` as
// its message.
Result<> XlsxSheetReader::readOrFail(const QString& cut)
{
    const Result<bool> more = readMore();
    if (!more) return fail(more.failure());
    if (!*more) return fail(Failure(cut));
    return {};
}

Result<> XlsxSheetReader::start()
{
    for (;;) {
        qsizetype tagStart = -1;
        const auto [contentStart, empty] = sheetDataTag(m_text, tagStart);
        if (contentStart >= 0) {
            m_before = m_text.left(tagStart);
            m_text.remove(0, contentStart);
            // With a self-closed tag nextSlice() returns false at once, and the text left in
            // m_text belongs after the rows; readToEnd collects it.
            m_state = empty ? State::After : State::Cells;
            return {};
        }
        if (Result<> read = readOrFail(QStringLiteral("No es una hoja de cálculo")); !read)
            return read;
    }
}

Result<bool> XlsxSheetReader::nextSlice(XlsxCellStore& store,
                                        const std::function<XlsxRow&(int)>& rowFor)
{
    while (m_state == State::Cells) {
        static const QByteArray close = "</sheetData>";
        // Goes on where the last search ended, less the 12 bytes of the tag, so that one split
        // between two reads is found: after 1000 bytes searched it starts at 988.
        const qsizetype end =
            m_text.indexOf(close, std::max<qsizetype>(m_searched - close.size(), 0));
        qsizetype size = -1;
        if (end >= 0) {
            // Copied before the text is cut, or what follows the rows would be lost.
            m_after = m_text.mid(end + close.size());
            m_text.truncate(end);
            m_state = State::After;
            size = m_text.size();
        } else {
            m_searched = m_text.size();
            // Cut only after a complete row, so that neither way of reading meets half of one; the
            // 6 below is the length of "</row>". A text with no row end yet waits for more.
            size = m_text.size() >= kSliceSize ? m_text.lastIndexOf("</row>") : -1;
            if (size >= 0) size += 6;
        }
        if (size >= 0) {
            if (Result<> parsed = parseSlice(size, store, rowFor); !parsed) return parsed.failure();
            // True means that there may be more slices; false comes once the rows are over.
            return true;
        }
        if (Result<> read = readOrFail(QStringLiteral("La hoja está incompleta")); !read)
            return read.failure();
    }
    return false;
}

// Parses the rows in the first `size` bytes of the text, then drops them:
// the rows of the plain form straight from the text, from the first row of
// any other form on through the XML parser.
Result<> XlsxSheetReader::parseSlice(qsizetype size, XlsxCellStore& store,
                                     const std::function<XlsxRow&(int)>& rowFor)
{
    const char* at = m_text.constData();
    const char* const end = at + size;
    while (readPlainRow(at, end, m_plain))
        if (Result<> taken = takePlainRow(store, rowFor); !taken) return taken;
    // Here `at` stands at the first row not read as plain. The parser takes all the rest of the
    // slice, plain rows included, which keeps the rows in order.
    if (at != end)
        if (Result<> parsed = parseRows(at, end, store, rowFor); !parsed) return parsed;
    // Only now, because `at` and `end` point into this text. The search position is reset with it,
    // since what remains moves to the front.
    m_text.remove(0, size);
    m_searched = 0;
    return {};
}

Failure XlsxSheetReader::outsideSheet()
{
    return fail(Failure(QStringLiteral("Celdas fuera de la hoja")));
}

// Numbers the row and puts its cells where the parser's reading would.
Result<> XlsxSheetReader::takePlainRow(XlsxCellStore& store,
                                       const std::function<XlsxRow&(int)>& rowFor)
{
    // m_lastRow lives on between slices and is shared with parseRows, so a row without a number
    // after row 5 is row 6 whichever way each was read.
    m_lastRow = m_plain.number > 0 ? m_plain.number : m_lastRow + 1;
    ++m_rows;
    // Checked before rowFor, so that a row past the sheet's limit is never asked for.
    if (m_lastRow > XlsxCellRef::kMaxRows) return outsideSheet();
    XlsxRow& row = rowFor(m_lastRow);
    row.cells.reserve(row.cells.size() + m_plain.cells.size());
    // Copied to byte arrays because appendAttribute takes strings that end in a zero, which a
    // piece of the text does not.
    for (const auto& [name, value] : m_plain.attributes)
        appendAttribute(row.attributes, name.toByteArray().constData(),
                        value.toByteArray().constData());
    int lastColumn = 0;
    for (const XlsxCell& read : m_plain.cells) {
        const int column = read.column > 0 ? read.column : lastColumn + 1;
        if (column > XlsxCellRef::kMaxColumns) return outsideSheet();
        lastColumn = column;
        XlsxCell& cell = store.cell(row, column);
        cell.style = read.style;
        // A shared text carries an index and the other kinds a number; an empty cell passes on its
        // style only.
        if (read.kind == XlsxCell::Kind::SharedText) {
            cell.kind = read.kind;
            cell.index = read.index;
        } else if (read.kind != XlsxCell::Kind::Empty) {
            cell.kind = read.kind;
            cell.number = read.number;
        }
    }
    return {};
}

Result<> XlsxSheetReader::parseRows(const char* at, const char* end, XlsxCellStore& store,
                                    const std::function<XlsxRow&(int)>& rowFor)
{
    // A slice is a run of rows with no single root, hence the fragment option. The whitespace
    // option keeps a text made only of spaces, which the default drops.
    constexpr unsigned options =
        pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment;
    pugi::xml_document slice;
    const pugi::xml_parse_result parsed = slice.load_buffer(at, size_t(end - at), options);
    if (!parsed)
        return fail(Failure(QStringLiteral("Celdas dañadas: %1").arg(qs(parsed.description()))));
    for (const pugi::xml_node node : slice.children("row")) {
        const int given = node.attribute("r").as_int();
        m_lastRow = given > 0 ? given : m_lastRow + 1;
        ++m_rows;
        // The limit is tested first, so rowFor is not called for a row outside the sheet.
        if (m_lastRow > XlsxCellRef::kMaxRows ||
            !readRow(node, rowFor(m_lastRow), store, m_strings))
            return outsideSheet();
    }
    return {};
}

Result<> XlsxSheetReader::readToEnd()
{
    for (;;) {
        const Result<bool> more = readMore();
        // The first turn also takes what start() left in m_text after a self-closed <sheetData/>.
        m_after += std::exchange(m_text, {});
        if (!more) return fail(more.failure());
        if (!*more) return {};
    }
}

Result<> XlsxSheetReader::frame(pugi::xml_document& doc)
{
    // Call it after nextSlice() has returned false: rows still waiting in the text would otherwise
    // end up in the frame.
    if (Result<> ended = readToEnd(); !ended) return ended;
    if (Result<> parsed = parseXml(doc, m_before + "<sheetData/>" + m_after); !parsed)
        return fail(parsed.failure());
    if (!doc.child("worksheet").child("sheetData"))
        return fail(Failure(QStringLiteral("No es una hoja de cálculo")));
    // The comment marks the place of the rows in a frame that has none.
    doc.child("worksheet")
        .child("sheetData")
        .append_child(pugi::node_comment)
        .set_value(kCellsMarker);
    return {};
}

Result<> readWorksheet(QIODevice& in, pugi::xml_document& frame, XlsxSheetRows& rows,
                       const XlsxSharedStrings& strings)
{
    XlsxSheetReader reader(in, strings);
    const auto rowFor = [&rows](int number) -> XlsxRow& { return rows.row(number); };
    if (Result<> started = reader.start(); !started) return started;
    for (;;) {
        const Result<bool> slice = reader.nextSlice(rows.store(), rowFor);
        // On a failure `rows` keeps the rows read up to then.
        if (!slice) return slice.failure();
        if (!*slice) return reader.frame(frame);
    }
}

} // namespace office
