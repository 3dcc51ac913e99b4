/*
 * Declares the slots Qt Test finds through the meta-object and runs in the order written. A slot
 * whose name has a _data twin runs once for each row that twin adds, so renaming one without the
 * other breaks the pairing.
 */
#pragma once

#include <QObject>

/* Slots must stay private slots under Q_OBJECT: a plain method would compile but not be run. */
class frmMovimentsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void newMovementStartsReset();
    void storedMovementShown();
    void dueDateProposal();
    void typeDefaults_data();
    void typeDefaults();
    void typeLookups();
    void amountsReformattedAndCededProposed();
    void overdueMark_data();
    void overdueMark();
    void unmodifiableMovement_data();
    void unmodifiableMovement();
    void saveSplitsAndTurnsToModify();
    void zeroPartShownAndSavedAgain();
    void gridGroupsByIntermediary();
    void gridRefusesOtherCells_data();
    void gridRefusesOtherCells();
    void cellEditStoresTheAnswer_data();
    void cellEditStoresTheAnswer();
    void gridVisibilitySurvivesSaveAndReopening();
    void gridReadsTheMovementOfTheRecord();
    void calculatorsByKeys();
    void refusalGivesTheBoxTheFocus_data();
    void refusalGivesTheBoxTheFocus();
    void refusedTotalNamesItsValue();
    void completedByKeyboard();
    void openedByItsOpening();
    void textsFitAtTheFontInUse_data();
    void textsFitAtTheFontInUse();
    void unreadableTypesAreNotAWrongType();
};
