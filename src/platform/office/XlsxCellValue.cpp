#include "XlsxCellValue.h"

#include "XlsxDates.h"

namespace office {

namespace {

// A number in a date format is a date: its day alone when the format shows no
// time, so that no moment is made of it.
QVariant numberOrDate(double number, int style, const XlsxContext& context)
{
    const DateKind kind = context.styles.dateKind(style);
    if (kind == DateKind::None) return number;
    if (kind == DateKind::Date) return dayFromSerial(number, context.date1904);
    return dateFromSerial(number, context.date1904);
}

QVariant asDateIfFormatted(const QVariant& value, int style, const XlsxContext& context)
{
    if (value.typeId() != QMetaType::Double) return value;
    return numberOrDate(*static_cast<const double*>(value.constData()), style, context);
}

} // namespace

QVariant cellValue(const XlsxCell& cell, const XlsxCellStore& store, const XlsxContext& context)
{
    switch (cell.kind) {
    case XlsxCell::Kind::Empty:
        return {};
    case XlsxCell::Kind::Number:
        return numberOrDate(cell.number, cell.style, context);
    case XlsxCell::Kind::Boolean:
        return cell.number != 0;
    case XlsxCell::Kind::SharedText:
        return context.strings.text(cell.index);
    case XlsxCell::Kind::InlineText:
        return store.text(cell.index);
    case XlsxCell::Kind::Formula:
        return asDateIfFormatted(store.formula(cell.index).cached, cell.style, context);
    case XlsxCell::Kind::Kept:
        return asDateIfFormatted(store.kept(cell.index).value, cell.style, context);
    }
    return {};
}

} // namespace office
