/*
 * Declares the Qt Test slots for writing, saving and reading back workbooks. Qt Test calls init()
 * before each test function, and again before each row of a test whose like-named _data slot
 * supplies a table. Tests name their files through path(), inside the directory dir_ owns.
 */
#pragma once

#include <QObject>
#include <QTemporaryDir>

// A workbook made from nothing: cells written, saved, opened again and read.
class XlsxWorkbookTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cellReferences_data();
    void cellReferences();
    void valuesSurviveSaveAndOpen_data();
    void valuesSurviveSaveAndOpen();
    void formulasKeepTheirCachedValue_data();
    void formulasKeepTheirCachedValue();
    void numberFormatsGoIntoStyles_data();
    void numberFormatsGoIntoStyles();
    void equalFormatsShareAStyle();
    void dateKeepsADateFormatAlreadySet();
    void boldAndColumnWidths();
    void readsAWholeSheet();
    void cellsWrittenInAnyOrderAreSaved();
    void sheetsAreAddedRenamedAndActivated();
    void sheetNamesAreChecked_data();
    void sheetNamesAreChecked();
    void oversizedOrLyingWorkbookRefused();
    void damagedPartRefusedWithItsReason_data();
    void damagedPartRefusedWithItsReason();
    void largeSheetReadRowByRowOnly();
    void cellsOutsideTheSheetRefused_data();
    void cellsOutsideTheSheetRefused();
    void rowsOfEveryFormReadAlike();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }

    // Null until assigned, and path() dereferences it unchecked, so it must be set before a test
    // asks for a file name.
    std::unique_ptr<QTemporaryDir> dir_;
};
