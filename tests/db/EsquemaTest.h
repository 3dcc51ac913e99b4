/*
 * Declares a Qt Test class whose private slots the test runner calls in turn, initTestCase()
 * before all the rest.
 */
#pragma once
#include <QObject>

class EsquemaTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTableAndColumnExists();
    void longestTextAndBoundaryAmountRoundTrip();
    void codesCompareWithoutCase();
    void templateRowsArePresent();
    void listStatementsRun();
    void newSqliteDatabaseRefusesExistingFile();
    void lockLeftOnAnotherWorkstationTakenOver();
};
