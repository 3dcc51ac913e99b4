#pragma once

#include <QObject>
#include <QTemporaryDir>

// The worksheet cursor of imports over the two formats: the active sheet of
// an .xlsx workbook, an .xls workbook read as the same rows, and files that
// are neither.
class SheetRowCursorTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void readsTheActiveSheetOfAnXlsx();
    void xlsReadsAsTheXlsxItCameFrom();
    void notAWorkbook_data();
    void notAWorkbook();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};
