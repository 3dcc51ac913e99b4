/*
 * Declares the Qt Test cases of one fixture as private slots, which QTest runs in the order
 * declared here; a slot ending in _data fills the table its namesake then runs through, once per
 * row.
 */
#pragma once

#include <QObject>

class frmCapcaleraTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void loadsTheMostRecentYear();
    void loadsEveryContractWithoutYears();
    void captionAndFramesByType_data();
    void captionAndFramesByType();
    void amountsAndRatesShownAsTheOfficeWrites();
    void aHiddenTwinNeverOverwrites_data();
    void aHiddenTwinNeverOverwrites();
    void importAndNegotiationNeedTheRightToWrite_data();
    void importAndNegotiationNeedTheRightToWrite();
    void aSourceThatFailsKeepsItsRowsUnsaid();
    void menuOpensOneRealWindowPerType();
    void textsFitAtTheFontInUse_data();
    void textsFitAtTheFontInUse();
};
