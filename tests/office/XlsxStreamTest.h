#pragma once

#include <QObject>
#include <QTemporaryDir>

// Sheets longer than what a workbook holds in memory: written, read back whole
// and row by row, and opened by LibreOffice.
class XlsxStreamTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void longSheetReadsBackCellForCell();
    void rowCursorReadsAsTheSheet_data();
    void rowCursorReadsAsTheSheet();
    void opensInLibreOffice();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }

    std::unique_ptr<QTemporaryDir> dir_;
};
