/*
 * Declares the tests of the sub-agents' commission receipts. Qt Test calls initTestCase first,
 * then the other slots in the order declared; a slot ending in _data fills the rows its namesake
 * runs through, so both names must match.
 */
#pragma once

#include <QObject>

class RebutsSubAgentsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void proposedDates_data();
    void proposedDates();
    void withholdingPercent_data();
    void withholdingPercent();
    void oneReceiptPerSubAgent();
    void unopenedReceiptsToldOnce();
    void totalsBeyondTheLargestAmount();
    void storedCommissionThatDoesNotFit();
    void existingReceiptLeftOrReplaced();
    void lineReceiptedMeanwhile_data();
    void lineReceiptedMeanwhile();
    void receiptOfManyLines_data();
    void receiptOfManyLines();
    void longReceiptPrintsWell();
    void missingTemplateStampsNothing();
    void receiptsNotWrittenKeepTheDates();
    void wrongDatesAndRights();
    void receiptReadByLibreOffice();
    void forbiddenCharactersLeftOut();
    void malformedReceiptStampsNothing();
};
