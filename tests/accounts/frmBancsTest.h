/*
 * Declares a Qt Test class whose private slots run as test cases in the order written,
 * initTestCase first; a slot ending in _data supplies the rows for the slot named without that
 * ending.
 */
#pragma once

#include <QObject>

class frmBancsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void codeOfNewAccount_data();
    void codeOfNewAccount();
    void ledgerAccountLength_data();
    void ledgerAccountLength();
    void accountInUseNotDeleted();
    void finalisedEntriesInOrder();
    void breakdownByKind_data();
    void breakdownByKind();
    void panelsToggle();
    void generalNumberTraced_data();
    void generalNumberTraced();
    void entryMovedWithItsLines();
    void moveAnswers_data();
    void moveAnswers();
    void moveRefused_data();
    void moveRefused();
    void printOpensTheEntryShown();
};
