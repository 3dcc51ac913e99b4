/*
 * Declares the Qt Test slots run against the settlement entry window. Qt calls initTestCase once
 * before the others and then goes through the tests in the order declared; a slot ending in _data
 * is no test itself but fills the rows its namesake is run with, one run a row.
 */
#pragma once

#include <QObject>

class frmCobramentsTest : public QObject {
    Q_OBJECT
private slots:
    /* If this fails or skips, Qt runs none of the tests below. */
    void initTestCase();
    void numberedWithinItsAccount_data();
    void numberedWithinItsAccount();
    void numberKeptOrTakenAgain();
    void checksInOrder_data();
    void checksInOrder();
    void refusalGivesTheBoxTheFocus_data();
    void refusalGivesTheBoxTheFocus();
    void dateTypedOverADate_data();
    void dateTypedOverADate();
    void savedFromTheKeyboard();
    void saveStopsWhenCompaniesCannotBeRead();
    void typeAgainstKind_data();
    void typeAgainstKind();
    void newEntryDefaults();
    void browsedByView();
    void closedRefusedInOwnWords();
    void readOnlyRights();
    void deleteRules_data();
    void deleteRules();
    void sumsAgainstTypedTotals_data();
    void sumsAgainstTypedTotals();
    void linesPaintedAndViews();
    void linesLockTheHeader();
    void sortByCompanyName_data();
    void sortByCompanyName();
    void listsAndLookUps();
    void printOpensTheEntryShown();
    void typedTotalShownAsAmount();
    void unreadableAmountToldAndNotEdited();
    void closingAsksForTypedTotal();
};
