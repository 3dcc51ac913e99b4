/*
 * Declares the tests of the contract header's figures; Qt Test calls the slots in this order, and
 * the _data slot feeds its namesake.
 */
#pragma once

#include <QObject>

class FiguresCapcaleraTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void summaryWhileEditing();
    void summaryWhileBrowsingDrawsOnly();
    void unreadableOrderAndPremiumCountZero();
    void premiumThatCannotBeReadIsTold_data();
    void premiumThatCannotBeReadIsTold();
    void totalsThenSummary();
    void totalsKeepTypedPremiumWithoutPremiums();
    void overdueFlag();
    void databaseErrorIsShown();
    void inTheContractWindow();
};
