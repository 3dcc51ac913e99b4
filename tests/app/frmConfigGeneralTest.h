#pragma once
#include <QObject>

class frmConfigGeneralTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void subFolders_data();
    void subFolders();
    void savedAndReadBack();
    void missingBaseSavesNothing();
    void failedKeySavesNothing();
    void foldersReadOrToldUnreadable();
    void folderChooser();
    void readOnlyCannotSave();
};
