/*
 * Declares a Qt Test class. The runner calls initTestCase first, and each _data slot before the
 * test that shares its name.
 */
#pragma once
#include <QObject>

class ControlAccesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void checksCodeAndPassword_data();
    void checksCodeAndPassword();
    void userWithoutPasswordCannotLogIn();
    void oldCodedForm_data();
    void oldCodedForm();
    void oldCodedPasswordBecomesHashAtFirstLogin();
    void loginWindow();
    void loginTellsAnUnreadableUsersTable();
    void loginFromTheKeyboard();
};
