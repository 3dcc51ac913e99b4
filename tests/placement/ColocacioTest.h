/*
 * Declares the placement sum and share tests; a slot ending in `_data` supplies rows to its
 * namesake.
 */
#pragma once
#include <QObject>

class ColocacioTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void placedSum();
    void columnsByType_data();
    void columnsByType();
    void shareAgainstTheFreePart_data();
    void shareAgainstTheFreePart();
    void shareOfALineWithMovementsKept();
    void orderCheckedAgainAtTheSave();
};
