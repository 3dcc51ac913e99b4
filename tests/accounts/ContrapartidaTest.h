/*
 * Runs data-driven Qt tests: each _data slot supplies the rows for its namesake, and initTestCase
 * runs before them all.
 */
#pragma once

#include <QObject>

class ContrapartidaTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void settlementsByCounterparty_data();
    void settlementsByCounterparty();
    void linesReversed_data();
    void linesReversed();
    void runWithoutSettlements_data();
    void runWithoutSettlements();
    void amountsThatDoNotFit_data();
    void amountsThatDoNotFit();
};
