/*
 * Declares a Qt Test class whose private slots the framework runs in the order declared,
 * initTestCase first; a slot ending in _data fills the table of the slot it is named after.
 */
#pragma once
#include <QObject>

class ComptadorsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void nextNumber_data();
    void nextNumber();
    void probeSkipsNumbersInUse_data();
    void probeSkipsNumbersInUse();
    void riskNumberIsLowestFree();
    void wrapStartsAgainAtOne_data();
    void wrapStartsAgainAtOne();
    void failureHandsOutNoNumber_data();
    void failureHandsOutNoNumber();
    void waitsForAnotherUsersLock();
    void concurrentTakersGetDistinctNumbers();
    void blockOfNumbers_data();
    void blockOfNumbers();
    void concurrentBlocksNeverOverlap();
    void theWrapAndAFailureAreHandedBack();
};
