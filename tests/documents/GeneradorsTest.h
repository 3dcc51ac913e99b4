/*
 * Declares the QtTest suite that makes contract documents through frmImpressions. Each test after
 * initTestCase runs once per row of the `_data` slot that bears its name.
 */
#pragma once
#include <QObject>

class GeneradorsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void madeOnceFromTheWindow_data();
    void madeOnceFromTheWindow();
    void readByLibreOffice_data();
    void readByLibreOffice();
    void contractDeletedMeanwhile_data();
    void contractDeletedMeanwhile();
    void contractUnreadable_data();
    void contractUnreadable();
    void companiesUnreadable_data();
    void companiesUnreadable();
    void placementLinesCutShort_data();
    void placementLinesCutShort();
    void premiumThatDoesNotFit_data();
    void premiumThatDoesNotFit();
};
