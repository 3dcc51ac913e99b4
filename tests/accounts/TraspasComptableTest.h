/*
 * Declares a Qt Test suite: the runner calls initTestCase first and then the tests in the order
 * declared, and a slot ending in _data fills the table whose rows the test of the same name runs
 * through.
 */
#pragma once

#include <QObject>

class TraspasComptableTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void stamp_data();
    void stamp();
    void lineText();
    void bordereauEntries();
    void monthEntries();
    void monthLedger_data();
    void monthLedger();
    void currentAccountLedger_data();
    void currentAccountLedger();
    void subAgentJournalBalances();
    void subAgentStampedBetweenReadings();
    void storedAmountThatDoesNotFit_data();
    void storedAmountThatDoesNotFit();
    void commissionWithoutAccount_data();
    void commissionWithoutAccount();
    void ledgerAccounts_data();
    void ledgerAccounts();
    void allOrNothing_data();
    void allOrNothing();
};
