/*
 * Declares a Qt Test class whose private slots the runner calls by name: initTestCase once at the
 * start, init before each test, and the _data slot to supply rows.
 */
#pragma once
#include <QObject>

class ConfigAccesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void unchangedIsSavedWithoutTest();
    void differentPasswordsRefused();
    void missingFileAsked();
    void failedTestPutsSettingsBack();
    void changedConnectionTested();
    void odbcSourceOfTheUser();
    void missingServerDatabaseCreated();
    void serverPasswordGoesToKeyring_data();
    void serverPasswordGoesToKeyring();
    void windowShowsGroupsByChoice();
    void fileRowsOnlyForTheFileEngine();
    void menuNeedsWriteRight();
};
