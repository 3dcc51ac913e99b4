/*
 * Declares the test that opens the calculators by name, with its rows.
 */
#pragma once
#include <QObject>

class FinestresColocacioTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void menuNamesOpenTheCalculators_data();
    void menuNamesOpenTheCalculators();
};
