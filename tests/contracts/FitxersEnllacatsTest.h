/*
 * Declares the linked-file tests as private slots, which Qt Test finds and runs by itself,
 * initTestCase first, feeding missingFile with the rows of missingFile_data.
 */
#pragma once

#include <QObject>

class FitxersEnllacatsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void emptyListDoesNothing();
    void missingFile_data();
    void missingFile();
    void duplicateTakesTheContractsNextNumber();
    void moveFollowsEachFileAndSkipsTheMissing();
    void moveIntoItsOwnFolderKeepsTheFile();
    void moveOverAnotherFileAsksFirst();
    void sourceThatCannotBeDeletedKeepsItsRow();
    void mailAttachesWithoutGaps();
    void mailFolder();
    void filesTabOfTheContractWindow();
};
