/*
 * Declares a Qt Test case: the runner finds the private slots through the meta-object and calls
 * them one by one in declaration order.
 */
#pragma once

#include <QObject>

class CompteFinancerCedentTest : public QObject {
    Q_OBJECT
private slots:
    /* Qt Test runs this once before the other slots; a failure here skips them. */
    void initTestCase();
    void previousBalanceIsTheLatestEarlier_data();
    void previousBalanceIsTheLatestEarlier();
    void statementRollsTheBalanceForward();
    void rerunRewritesOneRecord();
    void centsAddUpExactly();
    void addressedToTheProducerElseTheCedent();
    void failedMergeLeavesNoStampNorRecord();
    /* Fills the rows for the slot below, which runs once per row. */
    void amountThatDoesNotFitMakesNothing_data();
    void amountThatDoesNotFitMakesNothing();
    void existingDocumentWritesNoBalance();
    void statementsOfTwoDatesCountALineOnce();
    void twoUsersRollOneAccountInTurn();
    void noLinesWritesNothing();
    void balanceSummaryReadsTheRecord();
    void madeFromTheWindowAndReadByLibreOffice();
};
