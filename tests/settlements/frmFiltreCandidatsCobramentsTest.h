/*
 * Declares the Qt Test slots for the candidate selection dialog; each _data slot must keep its
 * test's exact name before the suffix to feed it.
 */
#pragma once

#include <QObject>

class frmFiltreCandidatsCobramentsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void checksInOrder_data();
    void checksInOrder();
    void movementNumberAsTyped_data();
    void movementNumberAsTyped();
    void lookUpCannotRead_data();
    void lookUpCannotRead();
    void acceptWritesTheState();
    void framesByMode();
    void gatheredFromTheWindow();
    void cancelKeepsTheHeaderLocked();
    void kindWithoutSharesGathersNothing();
};
