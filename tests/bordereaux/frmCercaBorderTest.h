/*
 * Declares a QtTest fixture whose slots run in order, the two _data slots supplying rows to their
 * namesakes.
 */
#pragma once

#include <QObject>

class frmCercaBorderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void checksInOrder_data();
    void checksInOrder();
    void loadedFromTheState();
    void enterMovesOn();
    void lookUpsByKind();
    void searchedFromTheWindow_data();
    void searchedFromTheWindow();
    void cancelLeavesTheWindow();
};
