#pragma once

#include <QObject>
#include <QTemporaryDir>

#include <memory>

// Rows inserted into a sheet, cell borders, hidden columns and rows and the
// font of part of a text, read back from the saved file.
class XlsxLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void insertedRowsMoveCellsAndFormulas_data();
    void insertedRowsMoveCellsAndFormulas();
    void insertedRowsTakeTheFormatsOfTheRowAbove();
    void insertingIntoALongSheet();
    void bordersOfARange();
    void hiddenColumn();
    void hiddenRows();
    void fontOfPartOfAText();
    void templatesPrintOnOnePageWidth_data();
    void templatesPrintOnOnePageWidth();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }

    std::unique_ptr<QTemporaryDir> dir_;
};
