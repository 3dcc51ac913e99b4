/*
 * Declares a Qt Test class whose four data-driven tests each take their rows from a matching _data
 * slot, after initTestCase.
 */
#pragma once

#include <QObject>

class RecorregutEditorsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyBoxEnteredTypedAndLeft_data();
    void everyBoxEnteredTypedAndLeft();
    void tabLeavesEveryMemo_data();
    void tabLeavesEveryMemo();
    void pickersReachedByTab_data();
    void pickersReachedByTab();
    void pickersOpenedByF4_data();
    void pickersOpenedByF4();
};
