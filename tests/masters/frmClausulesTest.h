/*
 * Declares the clause window's tests; each _data slot feeds the test it is named after.
 */
#pragma once
#include <QObject>

class frmClausulesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void numberTakenAtTheSave();
    void deleteRefusedWhileLinked_data();
    void deleteRefusedWhileLinked();
    void annexChooser();
    void annexViewer_data();
    void annexViewer();
};
