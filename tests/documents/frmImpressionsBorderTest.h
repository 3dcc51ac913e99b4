/*
 * Declares a Qt Test class whose private slots are run as tests, initTestCase before the others. A
 * slot ending in _data fills the table of rows for the test of the same name, so the two must be
 * renamed together.
 */
#pragma once
#include <QObject>

class frmImpressionsBorderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void optionsFollowTheBordereau_data();
    void optionsFollowTheBordereau();
    void readOnlyUserCreatesButWritesNoBalances();
    void createListsTheDocumentsNotMade();
    void bordereauGoneOrUnreadableWhenCreating_data();
    void bordereauGoneOrUnreadableWhenCreating();
    void documentsOfTheKindFound_data();
    void documentsOfTheKindFound();
    void coverLetterIsNeverLookedFor();
    void sumsBeyondTheLargestAmount_data();
    void sumsBeyondTheLargestAmount();
    void nothingFoundOrNoPrinter_data();
    void nothingFoundOrNoPrinter();
    void companiesUnreadableWhenLookingForDocuments();
    void cedentsOfOneShortName_data();
    void cedentsOfOneShortName();
    void bordereauButtonOpensTheWindow();
};
