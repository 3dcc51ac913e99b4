/*
 * Declares the Qt Test slots for the offer editor; checks runs once per checks_data row.
 */
#pragma once
#include <QObject>

class frmNegociacioColocTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void addsThenModifiesTheOffer();
    void checks_data();
    void checks();
    void erasedCodeLeavesNoName();
    void showsAStoredOffer();
    void consultModeLocksEverything();
};
