/*
 * Declares the profit commission tests; typedFigures runs once per row of typedFigures_data.
 */
#pragma once
#include <QObject>

class frmProfitTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithNoResult();
    void typedFigures_data();
    void typedFigures();
    void boxWithoutNumberKeepsTheResult();
    void resultBeyondAnAmountIsTold();
};
