/*
 * Declares the Qt Test cases for the early login; initTestCase() comes first, and the _data slot
 * supplies rows.
 */
#pragma once
#include <QObject>

class LoginAvancatTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pressBeforeTheCheckIsCheckedOnceGiven();
    void windowsBeforeTheLoginHideIt();
    void cancelGivesUpTheWaitForTheServer_data();
    void cancelGivesUpTheWaitForTheServer();
    void waitWindowWithoutTheLogin();
    void cancelGivesUpTheWaitForAnUpgrade();
};
