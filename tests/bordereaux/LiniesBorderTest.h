/*
 * Declares the Qt Test slots on how bordereau lines are queried, sorted, totalled and painted;
 * initTestCase runs first.
 */
#pragma once

#include <QObject>

class LiniesBorderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void columnsAndOrders();
    void computedAmounts();
    void variableText();
    void everyOrderSorts();
    void paintAndTotals();
    void unreadableAmountIsNoPartOfItsTotal();
    void gridWithoutLines();
    void gridPaintsLines();
};
