/*
 * Declares the Qt Test class for line changes on a closed settlement.
 */
#pragma once

#include <QObject>

class LiquidacioTancadaTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void linesOfAnEntryClosedMeanwhileStay_data();
    void linesOfAnEntryClosedMeanwhileStay();
};
