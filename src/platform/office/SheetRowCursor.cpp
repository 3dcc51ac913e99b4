/*
 * Opens a workbook as a row cursor, choosing the reader by the file's first bytes and not by its
 * extension. The file is opened here for that look alone; the chosen reader is given the path and
 * opens it on its own. Callers get either reader through the same interface, or a failure with its
 * message.
 */
#include "SheetRowCursor.h"

#include "XlsRowCursor.h"
#include "XlsxWorkbook.h"

#include <QFile>

namespace {

// The active sheet of an .xlsx workbook, with the workbook the cursor reads from.
class XlsxActiveSheet : public SheetRowCursor {
public:
    Result<> open(const QString& path)
    {
        // This must succeed before any other method is called, since they use m_cursor unchecked.
        // A book that does not open and a sheet without a cursor end in the same failure.
        if (m_book.open(path)) m_cursor = m_book.rowCursor(m_book.activeSheet());
        if (!m_cursor) return Failure(m_book.errorString());
        return {};
    }
    bool next() override { return m_cursor->next(); }
    int row() const override { return m_cursor->row(); }
    QVariant value(int column) const override { return m_cursor->value(column); }
    QString errorString() const override { return m_cursor->errorString(); }

private:
    // Declared before the cursor and so destroyed after it, which keeps the book alive for as long
    // as the cursor.
    XlsxWorkbook m_book;
    std::unique_ptr<XlsxRowCursor> m_cursor;
};

enum class Format { Unknown, Xlsx, Xls };

// By the file's first bytes: a zip package, or a compound document.
Format formatOf(QFile& file)
{
    const QByteArray start = file.read(8);
    if (start.startsWith("PK\x03\x04")) return Format::Xlsx;
    if (start == QByteArray::fromHex("d0cf11e0a1b11ae1")) return Format::Xls;
    return Format::Unknown;
}

} // namespace

Result<std::unique_ptr<SheetRowCursor>> openActiveSheet(const QString& path)
{
    QFile file(path);
    if (!file.exists()) return Failure(QStringLiteral("Documento inexistente"));
    if (!file.open(QIODevice::ReadOnly)) return Failure(file.errorString());
    switch (formatOf(file)) {
    case Format::Xlsx: {
        auto sheet = std::make_unique<XlsxActiveSheet>();
        if (Result<> opened = sheet->open(path); !opened) return opened.failure();
        return std::unique_ptr<SheetRowCursor>(std::move(sheet));
    }
    case Format::Xls: {
        Result<std::unique_ptr<XlsRowCursor>> sheet = XlsRowCursor::open(path);
        if (!sheet) return sheet.failure();
        return std::unique_ptr<SheetRowCursor>(std::move(sheet.value()));
    }
    case Format::Unknown:
        break;
    }
    return Failure(QStringLiteral("El archivo no es un libro de Excel"));
}
