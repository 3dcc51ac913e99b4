/*
 * Declares the tests of the contract's list editors as private slots, which Qt Test finds through
 * the meta-object and calls in this order.
 */
#pragma once

#include <QObject>

class EditorsSubRegistresTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    /* A slot ending in _data fills the table for its namesake, which then runs once per row. */
    void billingYear_data();
    void billingYear();
    void numbersFollowTheLastLine_data();
    void numbersFollowTheLastLine();
    void twoSavesWriteOneRowThenModifyIt_data();
    void twoSavesWriteOneRowThenModifyIt();
    void claimsDateTakenOnlyOnItsContract();
    void billingYearTaken();
    void keyAndAmountBothTold_data();
    void keyAndAmountBothTold();
    void zeroAmountShowsBlankAndIsRefused();
    void capitalChecksAndRewrites();
    void keyProtectedAndConsultCannotSave_data();
    void keyProtectedAndConsultCannotSave();
    void readOnlyRightWritesNothing();
    void enterMovesOn();
    void leavingWithAnEditPending_data();
    void leavingWithAnEditPending();
    void leavingWithNothingPendingAsksNothing();
};
