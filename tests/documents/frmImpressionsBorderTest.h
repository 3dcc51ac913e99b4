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
    void documentsOfTheKindFound_data();
    void documentsOfTheKindFound();
    void coverLetterIsNeverStored();
    void nothingFoundOrNoPrinter_data();
    void nothingFoundOrNoPrinter();
    void companiesUnreadableWhenLookingForDocuments();
    void bordereauButtonOpensTheWindow();
};
