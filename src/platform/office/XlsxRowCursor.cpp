/*
 * Walks a sheet's rows from first to last while holding one slice of them at a time. next() steps
 * through the slice and, once it is used up, has nextSlice() drop it and ask the sheet reader for
 * another. The accessors read the current row in place, so they answer for that row only until
 * next() moves on.
 */
#include "XlsxRowCursor.h"

#include "XlsxCellValue.h"
#include "XlsxSheetReader.h"

using namespace office;

namespace {

} // namespace

// The rows of one slice at a time, with the texts and formulas they refer to.
struct XlsxRowCursor::Data {
    Data(std::unique_ptr<QIODevice> in, const XlsxContext& context)
        : part(std::move(in))
        , context(context)
        , reader(*part, context.strings)
    {
    }

    // Declared before the reader, which works on it: members are built in this order and destroyed
    // in reverse.
    std::unique_ptr<QIODevice> part;
    const XlsxContext& context;
    XlsxSheetReader reader;
    XlsxCellStore slice;
    // Points into slice, so it must be cleared whenever slice is replaced.
    const XlsxRow* current = nullptr;
    bool started = false;
    QString error;
};

XlsxRowCursor::XlsxRowCursor(std::unique_ptr<QIODevice> part, const XlsxContext& context)
    : m_data(std::make_unique<Data>(std::move(part), context))
{
}

XlsxRowCursor::~XlsxRowCursor() = default;

bool XlsxRowCursor::next()
{
    Data& d = *m_data;
    for (;;) {
        d.current = d.current ? d.slice.rowAfter(d.current->number) : d.slice.rowAfter(0);
        if (!d.current && !nextSlice()) return false;
        if (!d.current) continue;
        // Rows whose cells carry only styles are passed over.
        if (std::any_of(d.current->cells.begin(), d.current->cells.end(), hasValue)) return true;
    }
}

// Drops the slice read and reads the next; false at the end or on failure.
bool XlsxRowCursor::nextSlice()
{
    Data& d = *m_data;
    d.slice = {};
    d.current = nullptr;
    if (!d.error.isEmpty()) return false;
    const Result<> started = d.started ? Result<>() : d.reader.start();
    d.started = true;
    const auto rowFor = [&d](int number) -> XlsxRow& { return d.slice.row(number); };
    const Result<bool> read = started ? d.reader.nextSlice(d.slice, rowFor) : started.failure();
    if (read && *read) return true;
    // When the rows have run out, the rest of the part is still read, so that a failure after the
    // last row also reaches errorString().
    const Result<> ended = read ? d.reader.readToEnd() : Result<>(read.failure());
    if (!ended) d.error = ended.failure().text();
    return false;
}

int XlsxRowCursor::row() const
{
    return m_data->current ? m_data->current->number : 0;
}

int XlsxRowCursor::columnCount() const
{
    if (!m_data->current) return 0;
    const std::vector<XlsxCell>& cells = m_data->current->cells;
    // Styled cells without a value may trail: values in columns 1 and 3 and a style alone in 5
    // give 3.
    const auto last = std::find_if(cells.rbegin(), cells.rend(), hasValue);
    return last == cells.rend() ? 0 : last->column;
}

QVariant XlsxRowCursor::value(int column) const
{
    if (!m_data->current) return {};
    const std::vector<XlsxCell>& cells = m_data->current->cells;
    // Binary search, which relies on the cells being in column order.
    const auto at = std::lower_bound(cells.begin(), cells.end(), column,
                                     [](const XlsxCell& cell, int c) { return cell.column < c; });
    if (at == cells.end() || at->column != column) return {};
    return cellValue(*at, m_data->slice, m_data->context);
}

QVariantList XlsxRowCursor::values() const
{
    QVariantList out(columnCount());
    if (!m_data->current) return out;
    for (const XlsxCell& cell : m_data->current->cells)
        if (hasValue(cell) && cell.column <= out.size())
            out[cell.column - 1] = cellValue(cell, m_data->slice, m_data->context);
    return out;
}

QString XlsxRowCursor::errorString() const
{
    return m_data->error;
}
