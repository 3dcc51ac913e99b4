#pragma once

#include "platform/office/XlsxRowCursor.h"
#include "platform/office/XlsxSheet.h"

#include "platform/Result.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace office {
class XlsxBook;
class ZipPackage;
struct XlsxContext;
} // namespace office

// An .xlsx workbook, new or opened from a file or template. Only the parts it
// changes are rewritten when it is saved: sheets written to, the shared texts and
// styles when they grew, the workbook's list of sheets. Everything else (charts,
// drawings, other sheets, defined names) is copied as it was.
class XlsxWorkbook {
public:
    // A new workbook with one empty sheet, "Hoja1".
    XlsxWorkbook();
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Opens a workbook or template in place of this one, which stays as it was
    // when the file cannot be read.
    Result<> open(const QString& path);
    // Saves through a temporary file beside path.
    Result<> saveAs(const QString& path);

    int sheetCount() const;
    // The sheets' names in the order of their tabs.
    QStringList sheetNames() const;
    // The sheet at the position (from 0) or of the name; a failure when there
    // is none or it cannot be read (a chart sheet, a damaged part).
    Result<XlsxSheet*> sheet(int index);
    Result<XlsxSheet*> sheet(const QString& name);
    // The sheet at the position read row by row as the file holds it, for long
    // sheets read once.
    Result<std::unique_ptr<XlsxRowCursor>> rowCursor(int index);
    // Adds an empty sheet after the others; refused when the name is not valid or taken.
    Result<XlsxSheet*> addSheet(const QString& name);
    // Renames a sheet, and the references to it in charts and defined names;
    // refused when the name is not valid or taken, or when a chart cannot be
    // read, the workbook then left as it was.
    Result<> renameSheet(int index, const QString& name);
    // The position of the sheet shown when the workbook is opened.
    int activeSheet() const;
    // The sheet shown and selected when the workbook is opened; every sheet is
    // read, since the others' tabs must be unselected.
    Result<> setActiveSheet(int index);

private:
    Result<> load(std::unique_ptr<office::ZipPackage> package);
    Result<> checkIndex(int index) const;
    Result<> checkNewName(const QString& name) const;
    void storeChanges();

    std::unique_ptr<office::ZipPackage> m_package;
    std::unique_ptr<office::XlsxBook> m_book;
    std::unique_ptr<office::XlsxContext> m_context;
    std::vector<std::unique_ptr<XlsxSheet>> m_sheets;
};
