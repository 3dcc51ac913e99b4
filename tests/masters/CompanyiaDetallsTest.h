/*
 * Declares the tests of a company's contact and bank account editors; the two slots ending in
 * _data supply rows to the tests they are named after.
 */
#pragma once
#include <QObject>

class CompanyiaDetallsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void contactNumberedAboveTheStoredOnes();
    void firstContactTakesTheCompanyAddress();
    void accountMessages_data();
    void accountMessages();
    void mainAccountClearsTheOthers();
    void failedClearingUndoesTheSave();
    void consultModeCannotSave();
    void keypadPointStaysInTextBoxes_data();
    void keypadPointStaysInTextBoxes();
    void unreadableCurrenciesAreNotAWrongCode();
};
