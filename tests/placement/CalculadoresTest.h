/*
 * Declares the calculator tests as private slots, which Qt Test runs by itself, feeding each from
 * its _data partner if it has one.
 */
#pragma once
#include <QObject>

class CalculadoresTest : public QObject {
    Q_OBJECT
private slots:
    void boxesReadAsShown_data();
    void boxesReadAsShown();
    void periodDays_data();
    void periodDays();
    void prorata_data();
    void prorata();
    void profitCommission_data();
    void profitCommission();
    void differences_data();
    void differences();
    void resultsBeyondAnAmountAreRefused();
};
