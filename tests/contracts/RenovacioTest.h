/*
 * Declares the QtTest slots that check contract renewals and next-layer copies, with their data
 * slots.
 */
#pragma once
#include <QObject>

class RenovacioTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void codeOfTheCopy_data();
    void codeOfTheCopy();
    void copyWithItsRelatedRows_data();
    void copyWithItsRelatedRows();
    void failureHalfWayLeavesNothing();
};
