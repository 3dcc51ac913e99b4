/*
 * Declares the RowSet tests as private slots, which Qt Test finds through the meta-object and runs
 * in the order declared, after initTestCase. A slot ending in _data fills the table from which its
 * namesake is run once per row, so the two names must match. A new test needs its declaration
 * here.
 */
#pragma once
#include <QObject>

class RowSetTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void navigationAndBookmarks();
    void filterByCriteria_data();
    void filterByCriteria();
    void criteriaWithinBounds();
    void findForwardAndBackward();
    void sortKeepsCurrentRow();
    void addUpdateDeleteRoundTrip();
    void saveCollidingWithAnotherUserFailsAndLosesNothing();
    void deleteOfRowRemovedMeanwhileFails();
    void deleteOfRowChangedMeanwhileFails_data();
    void deleteOfRowChangedMeanwhileFails();
    void deleteOfRowInUseNamesTheTable();
    void rowSavedHereDeletesAsItWasSaved();
    void rowWithoutItsKeyIsNotChanged();
    void cloneSeesRowsAddedThroughIt();
    void cancelRestoresStoredValues();
    void identityKeyIsFilledOnAdd();
    void textLongerThanItsColumnIsRefused();
    void valuesKeepTheirClassOnBothEngines();
    void moveNoticesCarryTheirReason();
    void amountsSaveOverTheirOwnValues();
    void amountsReadFromTheirTextExactly();
    void largeResultKeepsEveryValue();
    void rowTheEngineCannotComputeFailsTheLoad();
};
