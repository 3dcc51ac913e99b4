/*
 * Declares the Qt Test class for finalising a settlement; each `_data` slot supplies the rows of
 * its namesake.
 */
#pragma once

#include <QObject>

class FinalitzacioLiquidacioTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void postings_data();
    void postings();
    void refusedOnTheStoredLines_data();
    void refusedOnTheStoredLines();
    void failureLeavesNothingPosted();
    void storedAmountThatDoesNotFit_data();
    void storedAmountThatDoesNotFit();
    void twoSessionsPostOnce();
};
