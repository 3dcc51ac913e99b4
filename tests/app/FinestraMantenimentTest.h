/*
 * Declares the Qt Test slots for the maintenance windows' toolbar, locking, keys and saving; the
 * two slots ending in _data supply the rows for their namesakes.
 */
#pragma once
#include <QObject>

class FinestraMantenimentTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void toolbarByModeAndLetter_data();
    void toolbarByModeAndLetter();
    void lockingTouchesOnlyDataControls();
    void listDefinitionButtonsByLetter();
    void addSaveAndCancelCycle();
    void toolbarStepsByKey();
    void cancelledEditThatCannotBeReadAgainIsTold();
    void readOnlyUserCannotWrite();
    void enterMovesOnAndKeypadTypesComma();
    void refusedAmountStopsTheSave_data();
    void refusedAmountStopsTheSave();
};
