/*
 * Qt Test runs these private slots in the order declared, feeding a test from its _data slot where
 * one exists.
 */
#pragma once
#include <QObject>

class ExportaMovimentsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsAndTotalsOfEachSide_data();
    void rowsAndTotalsOfEachSide();
    void emptyResultKeepsTheHeaders();
    void failedQueryIsShown();
    void amountThatCannotBeReadFailsTheExport_data();
    void amountThatCannotBeReadFailsTheExport();
};
