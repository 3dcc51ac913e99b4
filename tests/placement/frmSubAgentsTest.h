/*
 * Declares Qt Test cases on sub-agents. Qt Test calls initTestCase() first and then the slots in
 * declaration order, running a function that has a _data partner once for each row.
 */
#pragma once
#include <QObject>

class frmSubAgentsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void duplicatesByParent_data();
    void duplicatesByParent();
    void percentageAndSubAgentChecked_data();
    void percentageAndSubAgentChecked();
    void failedWriteTouchesNoOtherRow();
    void laterSavesWriteKindAndPercentage();
    void unknownKindMustBeChosen();
    void consultListOpensReadOnlyEditor();
    void deleteAsksFirst();
    void addedFromTheListShowsAtOnce();
    void lineFlagFollowsItsList();
    void writeRightNeeded();
    void openedByItsOpening();
    void amountShowsWholeAndTheListGrows();
};
