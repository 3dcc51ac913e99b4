/*
 * Declares the Qt Test slots that check users, profiles and their rights; a _data slot supplies
 * the rows for the slot it is named after.
 */
#pragma once
#include <QObject>

class AccessosTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void userChecks_data();
    void userChecks();
    void profileChecks_data();
    void profileChecks();
    void userSavedWithHashedPassword();
    void adminUserRules();
    void readOnlyUserCannotAdd();
    void profileSavedAsThirteenLetters();
    void profileDeleteRules();
    void unreadableUsersKeepTheProfile();
    void unreadableProfilesAreTold();
};
