#include "SheetRowCursor.h"

#include "XlsRowCursor.h"
#include "XlsxWorkbook.h"

#include <QFile>

namespace {

// The active sheet of an .xlsx workbook, with the workbook the cursor reads from.
class XlsxActiveSheet : public SheetRowCursor {
public:
    bool open(const QString& path, QString* error)
    {
        if (m_book.open(path)) m_cursor = m_book.rowCursor(m_book.activeSheet());
        if (!m_cursor && error) *error = m_book.errorString();
        return bool(m_cursor);
    }
    bool next() override { return m_cursor->next(); }
    int row() const override { return m_cursor->row(); }
    QVariant value(int column) const override { return m_cursor->value(column); }
    QString errorString() const override { return m_cursor->errorString(); }

private:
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

std::unique_ptr<SheetRowCursor> openActiveSheet(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.exists()) {
        if (error) *error = QStringLiteral("Documento inexistente");
        return nullptr;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return nullptr;
    }
    switch (formatOf(file)) {
    case Format::Xlsx: {
        auto sheet = std::make_unique<XlsxActiveSheet>();
        if (!sheet->open(path, error)) return nullptr;
        return sheet;
    }
    case Format::Xls:
        return XlsRowCursor::open(path, error);
    case Format::Unknown:
        break;
    }
    if (error) *error = QStringLiteral("El archivo no es un libro de Excel");
    return nullptr;
}
