/*
 * Declares the company balance tests as private slots, which Qt Test runs in this order after
 * initTestCase; a slot ending in _data supplies the rows of its namesake.
 */
#pragma once

#include <QObject>

class SaldoCompanyiaTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void workedExamples_data();
    void workedExamples();
    void groupsAndDates_data();
    void groupsAndDates();
    void shownFromTheCompaniesWindow();
    void readsCutShortGiveNoBalance_data();
    void readsCutShortGiveNoBalance();
    void whatEachCompanyOwesMonthByMonth();
    void aDateLeftWithoutStatementsIsStatedFirst();
    void onlyABalanceThatWouldBeLostHoldsAStatementBack();
    void currentAccountsOweOnlyTheBrokerage();
};
