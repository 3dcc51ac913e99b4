/*
 * Declares the Qt Test cases for the sub-agent settlement window. `initTestCase` runs first, and
 * when it skips or fails no other slot runs; a `_data` slot fills the rows its namesake fetches.
 */
#pragma once

#include <QObject>

class frmLiquidaSubagentsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void numberedWithinItsAccount_data();
    void numberedWithinItsAccount();
    void accountChangedOrLocked();
    void checksInOrder_data();
    void checksInOrder();
    void newSettlementDefaults();
    void viewListAndSearch();
    void searchedBySubAgentAndNumber_data();
    void searchedBySubAgentAndNumber();
    void deletedWithItsLines_data();
    void deletedWithItsLines();
    void typedTotalShownAsAmount();
    void unreadableTotalToldAndNotEdited();
    void movesPastEitherEnd();
    void browseOnly_data();
    void browseOnly();
    void lookUpsAndPrint();
};
