/*
 * Declares a Qt Test suite whose private slots the test runner finds through the meta-object and
 * calls in declaration order, with initTestCase run once before the others. A slot ending in _data
 * fills a table of rows for the slot of the same name without that ending, which then runs once
 * per row, so both names must change together.
 */
#pragma once
#include <QObject>

class IniciTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void connectionSettings_data();
    void connectionSettings();
    void switchP_data();
    void switchP();
    void startsUpToMainWindow();
    void regionalCheckComesFirst();
    void missingVersionRunsUpgradeThenStoresIt();
    void refusedBackupEnds();
    void failedUpgradeKeepsTheOldVersion();
    void otherWorkstationUpgrading_data();
    void otherWorkstationUpgrading();
    void waitsForTheOtherUpgrade();
    void otherUpgradeHoldingItsTables();
    void lockThatCannotBeAskedForFails();
    void connectionLoopAnsweredNo();
    void switchPOnlyAfterConnectionOpens();
    void oneShotScriptBeforeLogin();
    void loginWithoutRightsEnds();
    void serverPasswordFromKeyringElseAsked_data();
    void serverPasswordFromKeyringElseAsked();
    void defaultDatabaseCreatedOnFirstRun();
    void unreachableDataToldWhereAndWhy_data();
    void unreachableDataToldWhereAndWhy();
    void waitForTheServerGivenUp();
    void creationKilledAfterItsStructure();
    void emptyDatabaseOffersItsCreation();
    void twoFirstStartsAtOnce();
    void waitForAnotherFirstStartGivenUp();
    void creationWaitGivenUp();
};
