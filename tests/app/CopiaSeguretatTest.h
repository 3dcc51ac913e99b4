/*
 * Declares a Qt Test class whose private slots the runner calls, initTestCase before the others.
 */
#pragma once
#include <QObject>

class CopiaSeguretatTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void copyHoldsEveryTableAndRow();
    void failedCopyLeavesOldFile();
    void failureIsShownAndPointerRestored();
    void leftOversOfACutCopyRemoved();
    void copyKilledJustNowLeavesNothing();
};
