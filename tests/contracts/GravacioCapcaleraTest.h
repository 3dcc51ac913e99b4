/*
 * Declares a Qt Test class whose private slots the test runner calls in the order declared,
 * initTestCase before the rest; codeRule_data supplies the rows of values that codeRule is run on,
 * once for each row.
 */
#pragma once

#include <QObject>

class GravacioCapcaleraTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void codeRule_data();
    void codeRule();
    void sumInsuredText();
    void checkBoundaries();
    void everyCheckToldInOrder();
    void emptyMastersNamed();
    void newContractsTakeLowestFreeRisk();
    void twoUsersAddingGetDifferentRisks();
    void yearChangedOntoExistingCode();
    void codeChangeCarriesSubRows();
    void storedCodeComposedAgain();
    void cedentCodeWithQuote();
    void pickersCopyCodeAndName();
    void tableButtonsHandBackTheCurrentRow();
    void listFilterOfContracts();
    void changedPremiumRedrawsTheSummary();
    void importRefreshesTheShownMovements();
};
