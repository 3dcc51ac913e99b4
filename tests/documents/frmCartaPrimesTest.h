/*
 * Qt Test runs these private slots in the order declared, initTestCase first, and calls each _data
 * slot to fill the table of its namesake.
 */
#pragma once

#include <QObject>

class frmCartaPrimesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void proposedPeriod_data();
    void proposedPeriod();
    void readOnlyCannotGoOn();
    void wrongDates();
    void lookUpsAndOptions();
    void chosenLettersWritten();
    void nothingMarkedStillMovesThePeriod();
    void lettersNotWrittenKeepThePeriod();
    void boxWarnsOfAnEarlierLetter_data();
    void boxWarnsOfAnEarlierLetter();
    void amountShowsWholeAndTheListGrows();
};
