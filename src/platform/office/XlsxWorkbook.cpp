#include "XlsxWorkbook.h"

#include "XlsxBook.h"
#include "XlsxContext.h"
#include "XlsxSheetRenamer.h"
#include "ZipPackage.h"

#include <QIODevice>

using namespace office;

namespace {

const QString kFirstSheetName = QStringLiteral("Hoja1");
constexpr qsizetype kMaxSheetName = 31;

QByteArray emptyWorksheet()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<dimension ref=\"A1\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"
        "<sheetFormatPr defaultRowHeight=\"15\"/><sheetData/>"
        "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
        "footer=\"0.3\"/></worksheet>");
}

void addNewWorkbookParts(ZipPackage& package)
{
    package.setPart(
        QStringLiteral("[Content_Types].xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/"
        ">"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "</Types>");
    package.setPart(
        QStringLiteral("_rels/.rels"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    package.setPart(
        QStringLiteral("xl/workbook.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<bookViews><workbookView activeTab=\"0\"/></bookViews><sheets><sheet name=\"" +
            kFirstSheetName.toUtf8() + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    package.setPart(
        QStringLiteral("xl/_rels/workbook.xml.rels"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/styles\" Target=\"styles.xml\"/></Relationships>");
    package.setPart(QStringLiteral("xl/styles.xml"), XlsxStyles::emptyStylesheet());
    package.setPart(QStringLiteral("xl/worksheets/sheet1.xml"), emptyWorksheet());
}

// Sheets are the parts read row by row (rowCursor), so the only ones that
// may be larger than any part read whole.
bool isWorksheet(const QString& part)
{
    return part.startsWith(QLatin1String("xl/worksheets/")) && part.endsWith(QLatin1String(".xml"));
}

Result<> loadShared(const ZipPackage& package, const XlsxBook& book, XlsxContext& context)
{
    const QString styles = book.existingPart("styles");
    const Result<QByteArray> stylesXml =
        package.contains(styles) ? package.part(styles) : XlsxStyles::emptyStylesheet();
    if (!stylesXml) return stylesXml.failure();
    if (Result<> loaded = context.styles.load(*stylesXml); !loaded) return loaded;
    const QString strings = book.existingPart("sharedStrings");
    if (!package.contains(strings)) return {};
    const Result<QByteArray> stringsXml = package.part(strings);
    if (!stringsXml) return stringsXml.failure();
    return context.strings.load(*stringsXml);
}

// The book and its shared parts; a package that names no sheet is no workbook.
Result<> loadBook(const ZipPackage& package, XlsxBook& book, XlsxContext& context)
{
    if (Result<> loaded = book.load(package); !loaded) return loaded;
    if (book.sheetCount() == 0) return Failure(QString());
    return loadShared(package, book, context);
}

} // namespace

// The new workbook's parts are built into the program: one that cannot be
// read is a fault of the program's own.
XlsxWorkbook::XlsxWorkbook()
{
    auto package = std::make_unique<ZipPackage>();
    addNewWorkbookParts(*package);
    if (const Result<> made = load(std::move(package)); !made)
        qFatal("The new workbook cannot be read: %s", qPrintable(made.failure().text()));
}

XlsxWorkbook::~XlsxWorkbook() = default;

Result<> XlsxWorkbook::open(const QString& path)
{
    auto package = std::make_unique<ZipPackage>();
    if (const Result<> opened = package->open(path, isWorksheet); !opened)
        return Failure(QStringLiteral("No es un libro de Excel (.xlsx) válido: %1")
                           .arg(opened.failure().text()));
    return load(std::move(package));
}

// The workbook in hand is replaced only when the new one can be read.
Result<> XlsxWorkbook::load(std::unique_ptr<ZipPackage> package)
{
    auto book = std::make_unique<XlsxBook>();
    auto context = std::make_unique<XlsxContext>();
    if (const Result<> loaded = loadBook(*package, *book, *context); !loaded)
        return Failure(QStringLiteral("No es un libro de Excel (.xlsx) válido: %1")
                           .arg(loaded.failure().text()));
    context->date1904 = book->date1904();
    m_sheets.clear();
    m_sheets.resize(size_t(book->sheetCount()));
    m_package = std::move(package);
    m_book = std::move(book);
    m_context = std::move(context);
    return {};
}

Result<> XlsxWorkbook::saveAs(const QString& path)
{
    storeChanges();
    return m_package->save(path);
}

void XlsxWorkbook::storeChanges()
{
    bool cellsChanged = false;
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        XlsxSheet* sheet = m_sheets[i].get();
        if (!sheet || !sheet->isModified()) continue;
        cellsChanged = true;
        m_package->setPartWriter(m_book->sheetPart(int(i)),
                                 [sheet](QIODevice& out) { return sheet->write(out); });
    }
    if (m_context->strings.isModified()) {
        const XlsxSharedStrings* strings = &m_context->strings;
        m_package->setPartWriter(m_book->sharedPart("sharedStrings", *m_package),
                                 [strings](QIODevice& out) { return strings->write(out); });
    }
    if (m_context->styles.isModified() || !m_package->contains(m_book->existingPart("styles")))
        m_package->setPart(m_book->sharedPart("styles", *m_package), m_context->styles.toXml());
    if (cellsChanged) m_book->recalculateOnLoad(*m_package);
    m_book->save(*m_package);
}

int XlsxWorkbook::sheetCount() const
{
    return int(m_sheets.size());
}

QStringList XlsxWorkbook::sheetNames() const
{
    QStringList names;
    for (int i = 0; i < sheetCount(); ++i)
        names.append(m_book->sheetName(i));
    return names;
}

Result<> XlsxWorkbook::checkIndex(int index) const
{
    if (index >= 0 && index < sheetCount()) return {};
    return Failure(QStringLiteral("No existe la hoja %1").arg(index + 1));
}

Result<XlsxSheet*> XlsxWorkbook::sheet(int index)
{
    if (Result<> exists = checkIndex(index); !exists) return exists.failure();
    std::unique_ptr<XlsxSheet>& slot = m_sheets[size_t(index)];
    if (!slot) {
        std::unique_ptr<XlsxSheet> loaded(new XlsxSheet(*m_context, m_book->sheetName(index)));
        const Result<std::unique_ptr<QIODevice>> part =
            m_package->openPart(m_book->sheetPart(index), true);
        const Result<> read = part ? loaded->load(**part) : part.failure();
        if (!read)
            return Failure(QStringLiteral("No se puede leer la hoja %1: %2")
                               .arg(m_book->sheetName(index), read.failure().text()));
        slot = std::move(loaded);
    }
    return slot.get();
}

Result<std::unique_ptr<XlsxRowCursor>> XlsxWorkbook::rowCursor(int index)
{
    if (Result<> exists = checkIndex(index); !exists) return exists.failure();
    Result<std::unique_ptr<QIODevice>> part = m_package->openPart(m_book->sheetPart(index));
    if (!part) return part.failure();
    return std::unique_ptr<XlsxRowCursor>(new XlsxRowCursor(std::move(part.value()), *m_context));
}

Result<XlsxSheet*> XlsxWorkbook::sheet(const QString& name)
{
    const int index = m_book->sheetIndex(name);
    if (index < 0) return Failure(QStringLiteral("No existe la hoja %1").arg(name));
    return sheet(index);
}

Result<XlsxSheet*> XlsxWorkbook::addSheet(const QString& name)
{
    if (Result<> valid = checkNewName(name); !valid) return valid.failure();
    const QString part = m_book->addSheet(name, *m_package);
    m_package->setPart(part, emptyWorksheet());
    m_sheets.emplace_back();
    return sheet(sheetCount() - 1);
}

Result<> XlsxWorkbook::renameSheet(int index, const QString& name)
{
    if (Result<> exists = checkIndex(index); !exists) return exists;
    const QString oldName = m_book->sheetName(index);
    const bool sameSheet = m_book->sheetIndex(name) == index;
    if (Result<> valid = sameSheet ? Result<>() : checkNewName(name); !valid) return valid;
    if (Result<> charts = renameSheetInCharts(*m_package, oldName, name); !charts) return charts;
    m_book->renameSheet(index, name);
    if (m_sheets[size_t(index)]) m_sheets[size_t(index)]->setName(name);
    return {};
}

int XlsxWorkbook::activeSheet() const
{
    return m_book->activeSheet();
}

// Only the active sheet's tab may be selected: two selected tabs are sheets grouped
// for editing together.
Result<> XlsxWorkbook::setActiveSheet(int index)
{
    if (Result<> exists = checkIndex(index); !exists) return exists;
    for (int i = 0; i < sheetCount(); ++i) {
        const Result<XlsxSheet*> each = sheet(i);
        if (!each) return each.failure();
    }
    m_book->setActiveSheet(index);
    for (int i = 0; i < sheetCount(); ++i)
        m_sheets[size_t(i)]->setTabSelected(i == index);
    return {};
}

Result<> XlsxWorkbook::checkNewName(const QString& name) const
{
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    const bool validText =
        !name.trimmed().isEmpty() && name.size() <= kMaxSheetName && !name.startsWith(u'\'') &&
        !name.endsWith(u'\'') &&
        std::none_of(name.begin(), name.end(), [](QChar c) { return forbidden.contains(c); });
    if (!validText) return Failure(QStringLiteral("Nombre de hoja no válido: %1").arg(name));
    if (m_book->sheetIndex(name) >= 0)
        return Failure(QStringLiteral("Ya existe la hoja %1").arg(name));
    return {};
}
