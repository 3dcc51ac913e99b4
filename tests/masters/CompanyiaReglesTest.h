/*
 * Declares the tests of the company rules, each fed by its own _data slot.
 */
#pragma once
#include <QObject>

class CompanyiaReglesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void generatedCodes_data();
    void generatedCodes();
    void saveChecks_data();
    void saveChecks();
    void ledgerAccountLength_data();
    void ledgerAccountLength();
};
