/*
 * Declares a Qt Test class: its slots run in declared order, initTestCase once beforehand and init
 * before each test or data row.
 */
#pragma once

#include <QObject>

class CopiesContracteTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void aMovementCopiedOnceUnderTheNextNumber();
    void aCopyThatFailsLeavesNothing();
    void passageUnderANewRisk();
    void passageReusesTheEarlierRisk();
    void aTypedRiskNumber_data();
    void aTypedRiskNumber();
    void theSamePassageTwiceADayIsRolledBack();
};
