/*
 * Holds a workbook as a package of parts, a book that knows its sheets, a context of styles and
 * strings shared by the sheets, and one slot per sheet. New and opened workbooks both go through
 * load, which fills these members together. A sheet is parsed into its slot when first asked for,
 * and rowCursor reads a part without using the slot. Changes stay in memory until saveAs calls
 * storeChanges, which hands them to the package before it is written. Slots and the book's sheets
 * must keep the same order and count, since one index serves both.
 */
#include "XlsxWorkbook.h"

#include "XlsxBook.h"
#include "XlsxContext.h"
#include "XlsxSheetRenamer.h"
#include "ZipPackage.h"

#include <QIODevice>

using namespace office;

namespace {

// Put into the workbook XML below without escaping, so it must not contain characters such as & or
// a double quote.
const QString kFirstSheetName = QStringLiteral("Hoja1");
// Excel's own limit, compared with QString::size, which counts UTF-16 units.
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

// The parts refer to each other and must be changed together: the sheet's r:id "rId1" in
// workbook.xml is looked up in workbook.xml.rels, which leads to worksheets/sheet1.xml, and that
// part has its own content type override. There is no shared strings part, which loadShared
// accepts.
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
    // "xl/worksheets/sheet1.xml" matches; its relationships,
    // "xl/worksheets/_rels/sheet1.xml.rels", do not because of their ending, nor does a chart
    // sheet, which lies in another folder.
    return part.startsWith(QLatin1String("xl/worksheets/")) && part.endsWith(QLatin1String(".xml"));
}

Result<> loadShared(const ZipPackage& package, const XlsxBook& book, XlsxContext& context)
{
    const QString styles = book.existingPart("styles");
    // A package may come without styles. The empty stylesheet then stands in, and storeChanges
    // writes it out because the package still has no such part.
    const QByteArray stylesXml =
        package.contains(styles) ? package.part(styles) : XlsxStyles::emptyStylesheet();
    if (Result<> loaded = context.styles.load(stylesXml); !loaded) return loaded;
    const QString strings = book.existingPart("sharedStrings");
    // No shared strings part is no error: the context's table just stays as it was made.
    if (!package.contains(strings)) return {};
    return context.strings.load(package.part(strings));
}

// The book and its shared parts; a package that names no sheet is no workbook.
Result<> loadBook(const ZipPackage& package, XlsxBook& book, XlsxContext& context)
{
    // The book is loaded first because the sheet count and the names of the shared parts are asked
    // of it.
    if (Result<> loaded = book.load(package); !loaded) return loaded;
    if (book.sheetCount() == 0) return Failure(QString());
    return loadShared(package, book, context);
}

} // namespace

XlsxWorkbook::XlsxWorkbook()
{
    // The new workbook is built as a package in memory and then read like a file, so it ends up in
    // the same state as an opened one.
    auto package = std::make_unique<ZipPackage>();
    addNewWorkbookParts(*package);
    load(std::move(package));
}

// Defined here, where the types the header only forward-declares are complete, as unique_ptr needs
// to delete them.
XlsxWorkbook::~XlsxWorkbook() = default;

bool XlsxWorkbook::open(const QString& path)
{
    auto package = std::make_unique<ZipPackage>();
    if (!package->open(path, isWorksheet)) {
        m_error = QStringLiteral("No es un libro de Excel (.xlsx) válido: %1")
                      .arg(package->errorString());
        return false;
    }
    return load(std::move(package));
}

// The workbook in hand is replaced only when the new one can be read.
bool XlsxWorkbook::load(std::unique_ptr<ZipPackage> package)
{
    // Everything is read into local objects first; a failure drops them and leaves the members
    // untouched. From the date1904 line on, nothing reports failure.
    auto book = std::make_unique<XlsxBook>();
    auto context = std::make_unique<XlsxContext>();
    if (const Result<> loaded = loadBook(*package, *book, *context); !loaded) {
        m_error = QStringLiteral("No es un libro de Excel (.xlsx) válido: %1")
                      .arg(loaded.failure().text());
        return false;
    }
    context->date1904 = book->date1904();
    // The old sheets were made with the old context, so they go before it is replaced. The resize
    // then leaves one null slot per sheet, to be filled by sheet().
    m_sheets.clear();
    m_sheets.resize(size_t(book->sheetCount()));
    m_package = std::move(package);
    m_book = std::move(book);
    m_context = std::move(context);
    return true;
}

bool XlsxWorkbook::saveAs(const QString& path)
{
    // Must come before the save: until then the package knows nothing of edits held in the sheets,
    // strings and styles.
    storeChanges();
    if (m_package->save(path)) return true;
    m_error = m_package->errorString();
    return false;
}

void XlsxWorkbook::storeChanges()
{
    bool cellsChanged = false;
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        XlsxSheet* sheet = m_sheets[i].get();
        // A null slot is a sheet nobody asked for, so it cannot have changed and its part is left
        // alone.
        if (!sheet || !sheet->isModified()) continue;
        cellsChanged = true;
        // The writer keeps a bare pointer to the sheet, which must therefore live until the
        // package has been saved. m_sheets owns it and drops it only in load, which replaces the
        // package as well.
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
    // Results of formulas stored in the file, even on sheets not touched, may depend on the
    // changed cells.
    if (cellsChanged) m_book->recalculateOnLoad(*m_package);
    // Last, after the calls above that may still change the book.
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

// The sheet belongs to the workbook. Its pointer survives addSheet, as a growing vector moves the
// slots and not the sheets, but not a later successful open.
XlsxSheet* XlsxWorkbook::sheet(int index)
{
    if (index < 0 || index >= sheetCount()) {
        // Positions count from 0 but the message from 1: index 3 in a workbook of three sheets is
        // reported as sheet 4.
        m_error = QStringLiteral("No existe la hoja %1").arg(index + 1);
        return nullptr;
    }
    std::unique_ptr<XlsxSheet>& slot = m_sheets[size_t(index)];
    if (!slot) {
        std::unique_ptr<XlsxSheet> loaded(new XlsxSheet(*m_context, m_book->sheetName(index)));
        const std::unique_ptr<QIODevice> part = m_package->openPart(m_book->sheetPart(index), true);
        const Result<> read = part ? loaded->load(*part) : Failure(m_package->errorString());
        if (!read) {
            m_error = QStringLiteral("No se puede leer la hoja %1: %2")
                          .arg(m_book->sheetName(index), read.failure().text());
            return nullptr;
        }
        // Stored only after a full read, so a sheet that failed leaves its slot null and the next
        // call tries again.
        slot = std::move(loaded);
    }
    return slot.get();
}

std::unique_ptr<XlsxRowCursor> XlsxWorkbook::rowCursor(int index)
{
    if (index < 0 || index >= sheetCount()) {
        m_error = QStringLiteral("No existe la hoja %1").arg(index + 1);
        return nullptr;
    }
    // Reads the package's part and not the sheet in the slot, so edits that storeChanges has not
    // yet handed over do not show.
    std::unique_ptr<QIODevice> part = m_package->openPart(m_book->sheetPart(index));
    if (!part) {
        m_error = m_package->errorString();
        return nullptr;
    }
    return std::unique_ptr<XlsxRowCursor>(new XlsxRowCursor(std::move(part), *m_context));
}

XlsxSheet* XlsxWorkbook::sheet(const QString& name)
{
    const int index = m_book->sheetIndex(name);
    if (index < 0) {
        m_error = QStringLiteral("No existe la hoja %1").arg(name);
        return nullptr;
    }
    return sheet(index);
}

XlsxSheet* XlsxWorkbook::addSheet(const QString& name)
{
    // Checked before anything is touched, so a refused name leaves the workbook as it was.
    if (!isValidNewName(name)) return nullptr;
    const QString part = m_book->addSheet(name, *m_package);
    m_package->setPart(part, emptyWorksheet());
    // The part and the slot must both exist before sheet() is called: it checks the index against
    // m_sheets and then opens the part.
    m_sheets.emplace_back();
    return sheet(sheetCount() - 1);
}

bool XlsxWorkbook::renameSheet(int index, const QString& name)
{
    if (index < 0 || index >= sheetCount()) return false;
    const QString oldName = m_book->sheetName(index);
    // A name that leads back to this same sheet would be refused as taken, so it skips the check.
    const bool sameSheet = m_book->sheetIndex(name) == index;
    if (!sameSheet && !isValidNewName(name)) return false;
    // The charts go first because this step can fail; the book and the sheet are renamed only
    // after it succeeds.
    if (const Result<> charts = renameSheetInCharts(*m_package, oldName, name); !charts) {
        m_error = charts.failure().text();
        return false;
    }
    m_book->renameSheet(index, name);
    // A sheet not yet loaded needs nothing here: sheet() gives it the book's name when it makes
    // it.
    if (m_sheets[size_t(index)]) m_sheets[size_t(index)]->setName(name);
    return true;
}

int XlsxWorkbook::activeSheet() const
{
    return m_book->activeSheet();
}

// Only the active sheet's tab may be selected: two selected tabs are sheets grouped
// for editing together.
void XlsxWorkbook::setActiveSheet(int index)
{
    if (index < 0 || index >= sheetCount()) return;
    m_book->setActiveSheet(index);
    for (int i = 0; i < sheetCount(); ++i) {
        if (XlsxSheet* each = sheet(i)) each->setTabSelected(i == index);
    }
}

bool XlsxWorkbook::isValidNewName(const QString& name) const
{
    // Characters Excel does not allow in a sheet name. An apostrophe is refused only at either
    // end, as formulas use it to quote names: "L'any" passes, "'any" does not.
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    const bool validText =
        !name.trimmed().isEmpty() && name.size() <= kMaxSheetName && !name.startsWith(u'\'') &&
        !name.endsWith(u'\'') &&
        std::none_of(name.begin(), name.end(), [](QChar c) { return forbidden.contains(c); });
    return validText && m_book->sheetIndex(name) < 0;
}
