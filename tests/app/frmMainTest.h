/*
 * Declares a Qt Test class whose private slots the framework runs in declaration order, after
 * initTestCase; a slot ending in _data supplies the rows for the slot it is named after.
 */
#pragma once
#include <QObject>

class frmMainTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rightsCloseAreas_data();
    void rightsCloseAreas();
    void everyEntryOpensItsWindow_data();
    void everyEntryOpensItsWindow();
    void oneContractWindowPerType();
    void windowListListsAndActivatesChildren();
    void reportsProgramGetsTheDatabase();
    void backupEntry();
    void logoWindowLinksAndAbout();
    void helpOnF1OfMaintenanceWindows();
    void closingEndsChildrenAndConnection();
    void closingAsksForAPendingEdit_data();
    void closingAsksForAPendingEdit();
};
