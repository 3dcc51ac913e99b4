/*
 * Walks the shown sheet of an .xls workbook through a FreeXL handle that the cursor owns from
 * open() to its destructor. open() looks for a password, selects the sheet and takes its
 * dimensions; next() then copies one row at a time into m_values, from which value() answers
 * without going back to FreeXL. FreeXL counts rows and columns from 0, the public methods from 1.
 */
#include "XlsRowCursor.h"

#include "XlsActiveSheet.h"

#include <QDateTime>
#include <QFile>

#include <freexl.h>

namespace {

QString freexlError(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("Documento inexistente");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
    case FREEXL_CFBF_INVALID_SIGNATURE:
        return QStringLiteral("El archivo no es un libro de Excel");
    case FREEXL_BIFF_OBFUSCATED:
        return QStringLiteral("El libro está protegido con contraseña");
    default:
        return QStringLiteral("No se puede leer el libro de Excel (error %1 de FreeXL)").arg(code);
    }
}

// FreeXL gives a cell in a date format as ISO text: the date, the date with
// its time, or the time of day alone (of day 0, as Excel counts it).
QVariant dateCell(unsigned char type, const char* text)
{
    const QString iso = QString::fromLatin1(text);
    if (type == FREEXL_CELL_DATE) return QDate::fromString(iso, Qt::ISODate);
    if (type == FREEXL_CELL_DATETIME)
        return QDateTime::fromString(iso, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A time alone still needs a date to make a QDateTime: "06:30:00" becomes 1899-12-31 06:30.
    return QDateTime(QDate(1899, 12, 31), QTime::fromString(iso, QStringLiteral("HH:mm:ss")));
}

// FreeXL's number of the sheet shown when the workbook opens, found by its
// name; the first when the file does not say.
unsigned short shownSheet(const void* handle, const QString& path)
{
    const QString shown = xlsActiveSheetName(path);
    unsigned count = 0;
    if (shown.isEmpty() || freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return 0;
    for (unsigned short i = 0; i < count; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, i, &name) == FREEXL_OK &&
            QString::fromUtf8(name) == shown)
            return i;
    }
    // A name that matches no sheet also falls back to the first one, so the caller has an index to
    // select.
    return 0;
}

} // namespace

XlsRowCursor::XlsRowCursor(const void* handle)
    : m_handle(handle)
{
}

XlsRowCursor::~XlsRowCursor()
{
    freexl_close(m_handle);
}

Result<std::unique_ptr<XlsRowCursor>> XlsRowCursor::open(const QString& path)
{
    const void* handle = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &handle);
    // The handle is closed whatever the outcome, as FreeXL asks.
    std::unique_ptr<XlsRowCursor> cursor(new XlsRowCursor(handle));
    // Asked before a sheet is selected, so that a workbook with a password gets its own message.
    // An early return destroys the cursor, which closes the handle.
    unsigned protection = 0;
    if (opened == FREEXL_OK &&
        freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &protection) == FREEXL_OK &&
        protection == FREEXL_BIFF_OBFUSCATED)
        return Failure(freexlError(FREEXL_BIFF_OBFUSCATED));
    unsigned short columns = 0;
    int code = opened;
    // The selection must come first: the dimensions, and later the cell values, are those of the
    // sheet selected on the handle. `code` keeps the first error, and the steps after it are
    // skipped.
    if (code == FREEXL_OK) code = freexl_select_active_worksheet(handle, shownSheet(handle, path));
    if (code == FREEXL_OK) code = freexl_worksheet_dimensions(handle, &cursor->m_rows, &columns);
    if (code != FREEXL_OK) return Failure(freexlError(code));
    cursor->m_columns = columns;
    return cursor;
}

// Takes both positions from 0. A cell that FreeXL cannot give, or of a type not listed, counts as
// empty and does not stop the reading.
QVariant XlsRowCursor::cell(unsigned row, int column)
{
    FreeXL_CellValue cell;
    if (freexl_get_cell_value(m_handle, row, static_cast<unsigned short>(column), &cell) !=
        FREEXL_OK)
        return {};
    switch (cell.type) {
    case FREEXL_CELL_INT:
        // Whole numbers become double too, the one number type that SheetRowCursor promises.
        return double(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return dateCell(cell.type, cell.value.text_value);
    default:
        return {};
    }
}

bool XlsRowCursor::next()
{
    // m_row starts at -1, so the first increment gives row 0. Empty rows are passed over but still
    // counted: with values in rows 1 and 4 alone, row() goes from 1 to 4.
    while (unsigned(++m_row) < m_rows) {
        m_values = QVariantList(m_columns);
        bool any = false;
        for (int column = 0; column < m_columns; ++column) {
            m_values[column] = cell(unsigned(m_row), column);
            any = any || !m_values[column].isNull();
        }
        if (any) return true;
    }
    // With no values left, value() gives null for every column past the end.
    m_values.clear();
    return false;
}

QVariant XlsRowCursor::value(int column) const
{
    return column >= 1 && column <= m_values.size() ? m_values[column - 1] : QVariant();
}
