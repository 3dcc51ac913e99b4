/*
 * Checks current-account balances, once for each row the _data() slot adds.
 */
#pragma once

#include <QObject>

class SaldosCompteCorrentTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void onlyTheBrokerageIsOwed_data();
    void onlyTheBrokerageIsOwed();
};
