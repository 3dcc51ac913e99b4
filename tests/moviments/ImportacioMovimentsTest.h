/*
 * Declares the Qt Test slots for importing movements from Excel worksheets. Qt Test calls
 * `initTestCase` first and runs a slot ending in `_data` just before the test of the same name, to
 * fill the table of rows that test is repeated over.
 */
#pragma once

#include <QObject>

class ImportacioMovimentsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void columnLetters_data();
    void columnLetters();
    void newDefinitionTakesHighestKeyPlusOne();
    void rowsBecomeMovementsAfterTheLast();
    void totalSign_data();
    void totalSign();
    void paymentFrequencies();
    void breakdownByPercentageOrder();
    void sharesAndCommissions_data();
    void sharesAndCommissions();
    void datesByTheirFormat();
    void badCellWritesNothing_data();
    void badCellWritesNothing();
    void refusedBeforeReading_data();
    void refusedBeforeReading();
    void contractWithoutLines();
    void rowsPastThe16BitRange();
    void xlsWorkbookReadsAsXlsx();
};
