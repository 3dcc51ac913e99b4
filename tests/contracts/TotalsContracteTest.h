/*
 * Declares the QtTest slots for the contract's totals and the overdue-premium flag.
 */
#pragma once

#include <QObject>

class TotalsContracteTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void totals_data();
    void totals();
    void overduePremium_data();
    void overduePremium();
};
