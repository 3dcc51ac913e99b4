/*
 * Declares the proration window's tests; each slot ending in _data feeds rows to the test named
 * before the suffix.
 */
#pragma once
#include <QObject>

class frmProrrataTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheCurrentYear();
    void typedFiguresAsShown_data();
    void typedFiguresAsShown();
    void failedCheckKeepsTheResults_data();
    void failedCheckKeepsTheResults();
    void periodsCountOnTheirOwn();
    void unitsRecomputeWhenClicked();
    void keysOfADataEntryWindow();
};
