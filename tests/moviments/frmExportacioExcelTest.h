/*
 * Qt Test slots for the export window; each `_data` slot supplies the rows of the test named like
 * it.
 */
#pragma once

#include <QObject>

class frmExportacioExcelTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void captionAndFramesByKind_data();
    void captionAndFramesByKind();
    void typedAndCleared();
    void workbookOfEachSide_data();
    void workbookOfEachSide();
    void reversedRangeRefused();
    void openedFromTheRegistry();
};
