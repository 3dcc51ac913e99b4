/*
 * Reads and edits one worksheet held in two halves: the rows with their cells, and the frame,
 * which is the XML around them. The cell setters fetch the cell to write with rows.cell(), change
 * its kind, index or style and set m_modified; the getters look it up with rows.find(). A cell
 * holds indexes only: its shared text lies in the context's table, its formula in the row store
 * and its format in the context's styles. Column settings and the tab's state are edited in the
 * frame, and write() brings both halves together.
 */
#include "XlsxSheet.h"

#include "XlsxCellRef.h"
#include "XlsxCellValue.h"
#include "XlsxContext.h"
#include "XlsxDates.h"
#include "XlsxRowShift.h"
#include "XlsxSheetFrame.h"
#include "XlsxSheetReader.h"
#include "XlsxSheetRows.h"
#include "XlsxSheetWriter.h"
#include "XlsxText.h"

#include <algorithm>
#include <cmath>

using namespace office;

namespace {

const QString kDateFormat = QStringLiteral("dd/mm/yyyy");
const QString kDateTimeFormat = QStringLiteral("dd/mm/yyyy hh:mm");

bool isNumber(const QVariant& value)
{
    // Bool is left out because setValue gives it a kind of its own. Text and dates have type ids
    // below User, so they do not pass as numbers even where Qt could convert them.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        // A type of the program's own that reads as a number: an amount.
        return value.typeId() >= QMetaType::User &&
               QMetaType::canConvert(value.metaType(), QMetaType::fromType<double>());
    }
}

// A date or a date and time as the workbook counts them; nullopt for anything
// else. Read from the value's own day and wall-clock time, never through the
// local time zone.
std::optional<double> serialOf(const QVariant& value, bool date1904)
{
    if (value.typeId() == QMetaType::QDate) {
        const QDate& day = *static_cast<const QDate*>(value.constData());
        return day.isValid() ? std::optional(dateSerial(day, {}, date1904)) : std::nullopt;
    }
    if (value.typeId() != QMetaType::QDateTime) return std::nullopt;
    const QDateTime& moment = *static_cast<const QDateTime*>(value.constData());
    if (!moment.isValid()) return std::nullopt;
    return dateSerial(moment.date(), moment.time(), date1904);
}

} // namespace

struct XlsxSheet::Data {
    // The worksheet's XML without its rows: after a load its sheetData holds only a marker
    // comment.
    pugi::xml_document frame;
    XlsxSheetRows rows;
    // The style a date cell of a style takes, for dates and for dates with a time.
    QHash<int, int> dateStyles[2];
};

XlsxSheet::XlsxSheet(XlsxContext& context, QString name)
    : m_context(context)
    , m_name(std::move(name))
    , m_data(std::make_unique<Data>())
{
}

// Defined here because the unique_ptr can destroy Data only where the type is complete.
XlsxSheet::~XlsxSheet() = default;

Result<> XlsxSheet::load(QIODevice& part)
{
    return readWorksheet(part, m_data->frame, m_data->rows, m_context.strings);
}

void XlsxSheet::setValue(const XlsxCellRef& ref, const QVariant& value)
{
    if (!ref.isValid()) return;
    XlsxCell& cell = m_data->rows.cell(ref.row(), ref.column());
    m_modified = true;
    // Cleared first, so an empty text or a value that no branch takes leaves the cell empty. The
    // style is not touched, and the kind tells whether index or number counts, so the old ones
    // need no reset.
    cell.kind = XlsxCell::Kind::Empty;
    if (value.typeId() == QMetaType::QString) {
        const QString& text = *static_cast<const QString*>(value.constData());
        if (text.isEmpty()) return;
        cell.kind = XlsxCell::Kind::SharedText;
        cell.index = m_context.strings.add(text);
    } else if (value.typeId() == QMetaType::Bool) {
        cell.kind = XlsxCell::Kind::Boolean;
        // A NaN or an infinity fails the finite test of the next branch and ends in the last one,
        // stored as its text.
        cell.number = value.toBool() ? 1 : 0;
    } else if (isNumber(value) && std::isfinite(value.toDouble())) {
        cell.kind = XlsxCell::Kind::Number;
        cell.number = value.toDouble();
    } else if (const auto serial = serialOf(value, m_context.date1904)) {
        cell.kind = XlsxCell::Kind::Number;
        cell.number = *serial;
        // Changes the cell's style in place, after the serial is known, so an invalid date leaves
        // the format alone.
        setDateStyle(cell.style, value.typeId() == QMetaType::QDateTime);
    } else if (!value.isNull() && !value.toString().isEmpty()) {
        cell.kind = XlsxCell::Kind::SharedText;
        cell.index = m_context.strings.add(value.toString());
    }
}

void XlsxSheet::setFormula(const XlsxCellRef& ref, const QString& formula,
                           const QVariant& cachedValue)
{
    if (!ref.isValid()) return;
    XlsxCell& cell = m_data->rows.cell(ref.row(), ref.column());
    m_modified = true;
    // A type of the program's own is turned into a plain double. A date becomes its serial below,
    // with the date format put on the cell, as setValue does.
    QVariant cached = isNumber(cachedValue) ? QVariant(cachedValue.toDouble()) : cachedValue;
    if (const auto serial = serialOf(cachedValue, m_context.date1904)) {
        cached = *serial;
        setDateStyle(cell.style, cachedValue.typeId() == QMetaType::QDateTime);
    }
    // Stored without the sign: "=SUM(A1:A9)" and "SUM(A1:A9)" both become "SUM(A1:A9)", and
    // formula() puts the "=" back.
    const QString text = formula.startsWith(u'=') ? formula.mid(1) : formula;
    cell.kind = XlsxCell::Kind::Formula;
    cell.index = m_data->rows.store().addFormula({text, cached});
}

void XlsxSheet::setNumberFormat(const XlsxCellRef& ref, const QString& format)
{
    if (!ref.isValid()) return;
    XlsxCell& cell = m_data->rows.cell(ref.row(), ref.column());
    // The cell holds only a style index, so its format changes by taking the index that the style
    // table gives for its present style with this format.
    cell.style = m_context.styles.withNumberFormat(cell.style, format);
    m_modified = true;
}

void XlsxSheet::setBold(const XlsxCellRef& ref)
{
    if (!ref.isValid()) return;
    XlsxCell& cell = m_data->rows.cell(ref.row(), ref.column());
    cell.style = m_context.styles.withBold(cell.style);
    m_modified = true;
}

void XlsxSheet::setColumnWidth(int column, double width)
{
    if (column < 1 || width < 0) return;
    setWidth(m_data->frame.child("worksheet"), column, width);
    m_modified = true;
}

void XlsxSheet::setColumnHidden(int column, bool hidden)
{
    if (column < 1) return;
    setHidden(m_data->frame.child("worksheet"), column, hidden);
    m_modified = true;
}

bool XlsxSheet::isColumnHidden(int column) const
{
    return isHidden(m_data->frame.child("worksheet"), column);
}

void XlsxSheet::setTextFont(const XlsxCellRef& ref, int from, int length, const XlsxTextFont& font)
{
    if (!ref.isValid()) return;
    // Looked up with find(), so that a call on a cell that is not there does not create one. Only
    // shared and inline texts go on; a cell that this method has already turned into a kept one
    // returns below.
    const std::optional<XlsxCell> found = m_data->rows.find(ref.row(), ref.column());
    if (!found ||
        (found->kind != XlsxCell::Kind::SharedText && found->kind != XlsxCell::Kind::InlineText))
        return;
    const QString text = valueOf(*found).toString();
    // Out of range values are cut to the text. With "Total neto" (10 characters), from 6 and
    // length 20 give start 6 and count 4: the runs are "Total ", "neto" and an empty rest.
    const qsizetype start = std::clamp<qsizetype>(from, 0, text.size());
    const qsizetype count = std::clamp<qsizetype>(length, 0, text.size() - start);
    XlsxCell& cell = m_data->rows.cell(ref.row(), ref.column());
    const XlsxStyles& styles = m_context.styles;
    // Kept XML begins inside the <c> tag, after its name, reference and style, in the same form
    // that the sheet reader cuts. The closing tag is part of it.
    QByteArray xml = R"( t="inlineStr"><is>)";
    appendRun(xml, QStringView(text).first(start), styles.runProperties(cell.style));
    appendRun(xml, QStringView(text).sliced(start, count), styles.runProperties(cell.style, &font));
    appendRun(xml, QStringView(text).sliced(start + count), styles.runProperties(cell.style));
    xml += "</is></c>";
    cell.kind = XlsxCell::Kind::Kept;
    cell.index = m_data->rows.store().addKept({xml, text});
    m_modified = true;
}

void XlsxSheet::setRowHidden(int row, bool hidden)
{
    if (row < 1 || row > XlsxCellRef::kMaxRows) return;
    m_data->rows.setHidden(row, hidden);
    m_modified = true;
}

bool XlsxSheet::isRowHidden(int row) const
{
    return m_data->rows.isHidden(row);
}

void XlsxSheet::insertRowsAfter(int row, int count)
{
    // Row 0 is accepted and inserts above the first row.
    if (row < 0 || count < 1 || row + count > XlsxCellRef::kMaxRows) return;
    // Row numbers live in the rows, in the formulas' texts and in the frame: all three must shift
    // by the same row and count, or references would point at the wrong cells.
    m_data->rows.insertRowsAfter(row, count);
    for (XlsxFormula& formula : m_data->rows.store().formulas()) {
        const QString shifted = shiftFormulaRows(formula.text, row, count);
        // A formula whose text does not change keeps its cached result; one that was shifted has
        // it marked as not current.
        if (shifted == formula.text) continue;
        formula.text = shifted;
        formula.cachedIsCurrent = false;
    }
    shiftFrameRows(m_data->frame.child("worksheet"), row, count);
    m_modified = true;
}

void XlsxSheet::setBorders(const XlsxCellRef& first, const XlsxCellRef& last, int borders)
{
    if (!first.isValid() || !last.isValid()) return;
    // The two corners may come in any order.
    const int top = std::min(first.row(), last.row()), bottom = std::max(first.row(), last.row());
    const int left = std::min(first.column(), last.column());
    const int right = std::max(first.column(), last.column());
    // An edge on the range's side is the outline; any other lies between cells.
    const auto edge = [borders](bool side, int flag, int inside) {
        return (side ? borders & Outline : borders & inside) ? flag : 0;
    };
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            // For B2:C3, Outline gives B2 left and top (1 + 4 = 5), while AllBorders gives it all
            // four edges (15). InsideVertical alone gives B2 its right edge and C2 its left one,
            // so both cells carry the line between them.
            const int edges = edge(c == left, EdgeLeft, InsideVertical) |
                              edge(c == right, EdgeRight, InsideVertical) |
                              edge(r == top, EdgeTop, InsideHorizontal) |
                              edge(r == bottom, EdgeBottom, InsideHorizontal);
            // Skipped before rows.cell(), so a cell inside an outline is not created or restyled
            // for nothing.
            if (edges == 0) continue;
            XlsxCell& cell = m_data->rows.cell(r, c);
            cell.style = m_context.styles.withEdges(cell.style, edges);
        }
    m_modified = true;
}

int XlsxSheet::cellEdges(const XlsxCellRef& ref) const
{
    if (!ref.isValid()) return 0;
    const std::optional<XlsxCell> cell = m_data->rows.find(ref.row(), ref.column());
    return cell ? m_context.styles.edges(cell->style) : 0;
}

QString XlsxSheet::formula(const XlsxCellRef& ref) const
{
    if (!ref.isValid()) return {};
    const std::optional<XlsxCell> cell = m_data->rows.find(ref.row(), ref.column());
    if (!cell || cell->kind != XlsxCell::Kind::Formula) return {};
    return u'=' + m_data->rows.store().formula(cell->index).text;
}

// A date keeps a date format the template gave its cell. Every date cell of a
// large sheet comes here, mostly with one style: the answer is kept.
void XlsxSheet::setDateStyle(int& style, bool withTime)
{
    // One table for dates and one for dates with a time, since the same style can need a different
    // answer for each.
    QHash<int, int>& known = m_data->dateStyles[withTime ? 1 : 0];
    if (const auto it = known.constFind(style); it != known.cend()) {
        style = *it;
        return;
    }
    // The answer is filed under the style the cell came with, so it must be saved before `style`
    // is overwritten.
    const int given = style;
    const DateKind kind = m_context.styles.dateKind(style);
    // A date-only format would hide the time, so a value with a time replaces it. A plain date
    // leaves a format that shows a time as it is.
    if (kind == DateKind::None || (withTime && kind == DateKind::Date))
        style = m_context.styles.withNumberFormat(style, withTime ? kDateTimeFormat : kDateFormat);
    known.insert(given, style);
}

QVariant XlsxSheet::value(const XlsxCellRef& ref) const
{
    if (!ref.isValid()) return {};
    const std::optional<XlsxCell> cell = m_data->rows.find(ref.row(), ref.column());
    return cell ? valueOf(*cell) : QVariant();
}

QVariant XlsxSheet::valueOf(const XlsxCell& cell) const
{
    return cellValue(cell, m_data->rows.store(), m_context);
}

int XlsxSheet::rowCount() const
{
    int last = 0;
    m_data->rows.forEach([&last](const XlsxRowView& row) {
        // Rows come in ascending order, so the last assignment is the highest row. Cells with a
        // format but no value do not count.
        if (std::any_of(row.begin(), row.end(), hasValue)) last = row.number;
        return true;
    });
    return last;
}

int XlsxSheet::columnCount() const
{
    int last = 0;
    m_data->rows.forEach([&last](const XlsxRowView& row) {
        // Goes back from the row's end and stops at the first cell with a value, which relies on
        // the cells being in column order. With values in A and C and only a format in E, the row
        // gives 3.
        for (const XlsxCell* cell = row.end(); cell != row.begin();) {
            if (hasValue(*--cell)) {
                last = std::max(last, cell->column);
                break;
            }
        }
        return true;
    });
    return last;
}

QList<QVariantList> XlsxSheet::values() const
{
    const int rows = rowCount();
    const int columns = columnCount();
    // Filled with null values beforehand, so rows and cells that are not stored still have their
    // place.
    QList<QVariantList> out(rows, QVariantList(columns));
    m_data->rows.forEach([&](const XlsxRowView& row) {
        // Only formatted rows can follow here; returning false just ends the walk.
        if (row.number > rows) return false;
        QVariantList& line = out[row.number - 1];
        for (const XlsxCell& cell : row)
            if (hasValue(cell)) line[cell.column - 1] = valueOf(cell);
        return true;
    });
    return out;
}

bool XlsxSheet::write(QIODevice& out) const
{
    // The declared range is brought up to date before the frame is written. Data is reached
    // through a pointer, so a const method can change it.
    setDimension(m_data->frame.child("worksheet"), m_data->rows.bounds());
    return writeWorksheet(out, m_data->frame, m_data->rows);
}

void XlsxSheet::setTabSelected(bool selected)
{
    // Qualified because the member hides the free function of the same name. The sheet counts as
    // modified only when the mark really changed.
    if (office::setTabSelected(m_data->frame.child("worksheet"), selected)) m_modified = true;
}
