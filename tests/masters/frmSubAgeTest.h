/*
 * Declares the Qt Test slots for the sub-agent window; each _data slot feeds the test of the same
 * name.
 */
#pragma once
#include <QObject>

class frmSubAgeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void withholding_data();
    void withholding();
    void fiveMessagesInOrder();
    void twelveDigitLedgerAccount();
    void codesFollowTheHighest();
    void noCodeBeyondTheBox();
    void deleteRefusedWhileNamed_data();
    void deleteRefusedWhileNamed();
    void failedSaveKeepsTheEdit();
};
