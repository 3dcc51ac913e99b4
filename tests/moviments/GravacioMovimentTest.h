#pragma once

#include <QObject>

class GravacioMovimentTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void splitsByFrequency_data();
    void splitsByFrequency();
    void refusesSpanNotMultiple();
    void checksInOrder_data();
    void checksInOrder();
    void numbersAfterHighest();
    void showsLastMovementAfterSave();
    void failureLeavesNothing();
    void partialSaveOfUnmodifiable();
    void refusedWithoutTheRight();
    void counterThatGivesNoNumberRefuses();
    void modifyRebuildsAsDecided_data();
    void modifyRebuildsAsDecided();
    void refusesNothingPlaced();
};
