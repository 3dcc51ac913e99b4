/*
 * Declares a Qt Test class: the framework runs initTestCase first and then the other private slots
 * in declaration order, and a slot ending in _data supplies the rows for its namesake.
 */
#pragma once
#include <QObject>

class frmAccioTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void numberedWithinCodeAndTable();
    void contractBoxChecked_data();
    void contractBoxChecked();
    void savedAtItsMoment();
    void dateAndTimeChecked_data();
    void dateAndTimeChecked();
    void everyFaultTold();
    void refusalGivesTheBoxTheFocus_data();
    void refusalGivesTheBoxTheFocus();
    void codesLookedUpOnLeaving_data();
    void codesLookedUpOnLeaving();
    void namesSavedAsTheTablesHoldThem();
    void contactsOfTheCompany();
    void storedActionShown();
    void readOnlyCannotSave_data();
    void readOnlyCannotSave();
};
