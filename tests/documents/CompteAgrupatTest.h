/*
 * Declares the Qt tests of the grouped account workbooks, each test working on data it creates
 * itself.
 */
#pragma once

#include <QObject>

class CompteAgrupatTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oneWorkbookPerCompany();
    /* Its four rows mix present, blank and null postcodes and towns. */
    void townLineOfWhatThereIs_data();
    void townLineOfWhatThereIs();
    void readByLibreOffice();
    void branchesSignsAndRemittances();
    void twoTypesOfOneDateInOneAccount();
    void rowsPastTheBlocks();
    void withoutStatementsOrLines();
    void existingWorkbookKeptOnNo();
    void companiesOfOneShortName();
    void missingTemplate();
};
