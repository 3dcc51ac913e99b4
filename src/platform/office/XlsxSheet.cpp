#include "XlsxSheet.h"

#include "XlsxCellRef.h"
#include "XlsxContext.h"
#include "XlsxDates.h"
#include "XlsxSheetFrame.h"
#include "XlsxSheetReader.h"
#include "XlsxSheetWriter.h"

#include <cmath>

using namespace office;

namespace {

const QString kDateFormat = QStringLiteral("dd/mm/yyyy");
const QString kDateTimeFormat = QStringLiteral("dd/mm/yyyy hh:mm");

bool isNumber(const QVariant& value)
{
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
        return false;
    }
}

QDateTime momentOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0))
                                              : value.toDateTime();
}

bool isDate(const QVariant& value)
{
    return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
}

bool hasValue(const XlsxCell& cell)
{
    return cell.kind != XlsxCell::Kind::Empty;
}

} // namespace

struct XlsxSheet::Data {
    pugi::xml_document frame;
    XlsxCellStore cells;
};

XlsxSheet::XlsxSheet(XlsxContext& context, QString name)
    : m_context(context)
    , m_name(std::move(name))
    , m_data(std::make_unique<Data>())
{
}

XlsxSheet::~XlsxSheet() = default;

bool XlsxSheet::load(const QByteArray& xml, QString* error)
{
    return readWorksheet(xml, m_data->frame, m_data->cells, m_context.strings, error);
}

void XlsxSheet::setValue(const XlsxCellRef& ref, const QVariant& value)
{
    if (!ref.isValid()) return;
    XlsxCell& cell = m_data->cells.cell(ref.row(), ref.column());
    m_modified = true;
    cell.kind = XlsxCell::Kind::Empty;
    if (value.typeId() == QMetaType::Bool) {
        cell.kind = XlsxCell::Kind::Boolean;
        cell.number = value.toBool() ? 1 : 0;
    } else if (isNumber(value) && std::isfinite(value.toDouble())) {
        cell.kind = XlsxCell::Kind::Number;
        cell.number = value.toDouble();
    } else if (isDate(value) && momentOf(value).isValid()) {
        cell.kind = XlsxCell::Kind::Number;
        cell.number = dateSerial(momentOf(value), m_context.date1904);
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
    XlsxCell& cell = m_data->cells.cell(ref.row(), ref.column());
    m_modified = true;
    QVariant cached = isNumber(cachedValue) ? QVariant(cachedValue.toDouble()) : cachedValue;
    if (isDate(cachedValue)) {
        cached = dateSerial(momentOf(cachedValue), m_context.date1904);
        setDateStyle(cell.style, cachedValue.typeId() == QMetaType::QDateTime);
    }
    const QString text = formula.startsWith(u'=') ? formula.mid(1) : formula;
    cell.kind = XlsxCell::Kind::Formula;
    cell.index = m_data->cells.addFormula({text, cached});
}

void XlsxSheet::setNumberFormat(const XlsxCellRef& ref, const QString& format)
{
    if (!ref.isValid()) return;
    XlsxCell& cell = m_data->cells.cell(ref.row(), ref.column());
    cell.style = m_context.styles.withNumberFormat(cell.style, format);
    m_modified = true;
}

void XlsxSheet::setBold(const XlsxCellRef& ref)
{
    if (!ref.isValid()) return;
    XlsxCell& cell = m_data->cells.cell(ref.row(), ref.column());
    cell.style = m_context.styles.withBold(cell.style);
    m_modified = true;
}

void XlsxSheet::setColumnWidth(int column, double width)
{
    if (column < 1 || width < 0) return;
    setWidth(m_data->frame.child("worksheet"), column, width);
    m_modified = true;
}

// A date keeps a date format the template gave its cell.
void XlsxSheet::setDateStyle(int& style, bool withTime)
{
    const DateKind kind = m_context.styles.dateKind(style);
    if (kind == DateKind::None || (withTime && kind == DateKind::Date))
        style = m_context.styles.withNumberFormat(style, withTime ? kDateTimeFormat : kDateFormat);
}

QVariant XlsxSheet::value(const XlsxCellRef& ref) const
{
    const XlsxCell* cell = ref.isValid() ? m_data->cells.find(ref.row(), ref.column()) : nullptr;
    return cell ? valueOf(*cell) : QVariant();
}

QVariant XlsxSheet::valueOf(const XlsxCell& cell) const
{
    switch (cell.kind) {
    case XlsxCell::Kind::Empty:
        return {};
    case XlsxCell::Kind::Number:
        return asDateIfFormatted(cell.number, cell.style);
    case XlsxCell::Kind::Boolean:
        return cell.number != 0;
    case XlsxCell::Kind::SharedText:
        return m_context.strings.text(cell.index);
    case XlsxCell::Kind::InlineText:
        return m_data->cells.text(cell.index);
    case XlsxCell::Kind::Formula:
        return asDateIfFormatted(m_data->cells.formula(cell.index).cached, cell.style);
    case XlsxCell::Kind::Kept:
        return asDateIfFormatted(m_data->cells.kept(cell.index).value, cell.style);
    }
    return {};
}

QVariant XlsxSheet::asDateIfFormatted(const QVariant& value, int style) const
{
    if (value.typeId() != QMetaType::Double) return value;
    const DateKind kind = m_context.styles.dateKind(style);
    if (kind == DateKind::None) return value;
    const QDateTime moment = dateFromSerial(value.toDouble(), m_context.date1904);
    return kind == DateKind::Date ? QVariant(moment.date()) : QVariant(moment);
}

int XlsxSheet::rowCount() const
{
    for (const XlsxRow& row : m_data->cells.rows() | std::views::reverse) {
        if (std::any_of(row.cells.begin(), row.cells.end(), hasValue)) return row.number;
    }
    return 0;
}

int XlsxSheet::columnCount() const
{
    int last = 0;
    for (const XlsxRow& row : m_data->cells.rows()) {
        for (auto cell = row.cells.rbegin(); cell != row.cells.rend(); ++cell) {
            if (hasValue(*cell)) {
                last = std::max(last, cell->column);
                break;
            }
        }
    }
    return last;
}

QList<QVariantList> XlsxSheet::values() const
{
    const int rows = rowCount();
    const int columns = columnCount();
    QList<QVariantList> out(rows, QVariantList(columns));
    for (const XlsxRow& row : m_data->cells.rows()) {
        if (row.number > rows) break;
        QVariantList& line = out[row.number - 1];
        for (const XlsxCell& cell : row.cells) {
            if (hasValue(cell)) line[cell.column - 1] = valueOf(cell);
        }
    }
    return out;
}

bool XlsxSheet::write(QIODevice& out) const
{
    setDimension(m_data->frame.child("worksheet"), m_data->cells);
    return writeWorksheet(out, m_data->frame, m_data->cells);
}

void XlsxSheet::setTabSelected(bool selected)
{
    if (office::setTabSelected(m_data->frame.child("worksheet"), selected)) m_modified = true;
}
