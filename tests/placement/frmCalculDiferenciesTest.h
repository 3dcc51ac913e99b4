/*
 * Declares the calculator's tests: opening values, linked rates, unreadable boxes and keys.
 */
#pragma once
#include <QObject>

class frmCalculDiferenciesTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnZeros();
    void ratesFollowEachOther_data();
    void ratesFollowEachOther();
    void boxWithoutNumberKeepsTheResults();
    void keysOfAPlainTextBox();
};
