/*
 * Declares the tests of the documents window opened on a contract. Qt finds them through Q_OBJECT
 * and the private slots section, so a test declared elsewhere would not run.
 */
#pragma once
#include <QObject>

class frmImpressionsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void kindsAndPrintersShown();
    void actionsNeedTheWriteRight_data();
    void actionsNeedTheWriteRight();
    void createRunsTheKindsGenerator_data();
    void createRunsTheKindsGenerator();
    void documentsOfTheKindOpenedOrPrinted_data();
    void documentsOfTheKindOpenedOrPrinted();
    void eachFailureToldThenTheNextFile();
    void nothingToOpenOrPrint_data();
    void nothingToOpenOrPrint();
    void contractButtonOpensTheWindow();
};
