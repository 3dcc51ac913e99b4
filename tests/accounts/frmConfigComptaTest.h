/*
 * Declares the slots that Qt Test runs, in this order, for the accounting settings and their ODBC
 * link; the _data slots give rows to their namesakes.
 */
#pragma once

#include <QObject>

class frmConfigComptaTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void defaultsShown();
    void save_data();
    void save();
    void refusedSaveReachesTheUser_data();
    void refusedSaveReachesTheUser();
    void unreadableSettingsAreTold();
    void passwordAskedWhenMissing();
    void odbcConnection_data();
    void odbcConnection();
    void blankCompanyCodeReadBack();
    void boxesHoldWhatTheirColumnsStore();
    void serverOnAnotherPort();
    void lostConnectionFailsTheCommit();
};
