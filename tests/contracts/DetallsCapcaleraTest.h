/*
 * Declares the slots Qt Test runs for the contract window's detail tabs. A slot ending in _data
 * fills the table its namesake is run over, once per row, with init before each run;
 * cleanupTestCase runs once, after all the tests.
 */
#pragma once

#include <QObject>

class DetallsCapcaleraTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void eachTabAddsAndDeletes_data();
    void eachTabAddsAndDeletes();
    void eachTabTellsAnUnreadableDetail_data();
    void eachTabTellsAnUnreadableDetail();
    void placementShareOffered_data();
    void placementShareOffered();
    void placementKeptWhileTheContractHasMovements();
    void placementNotOfferedOnAnUnreadableTotal();
    void markedMovementsGoWholeOrStay();
    void marksFollowTheModeAndARefillClearsThem();
    void editorsOpenInTheWindowsMode_data();
    void editorsOpenInTheWindowsMode();
    void clauseLinkedOnceAndItsAnnexOpened();
    void linkedFileOnDisk_data();
    void linkedFileOnDisk();
    void subAgentsButtonAndMarker();
};
