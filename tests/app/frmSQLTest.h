/*
 * Declares the Qt Test slots for running scripts through frmSQL.
 */
#pragma once
#include <QObject>

class frmSQLTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void runsEachLineOnceThenDeletes();
    void emptyScriptClosesByItself();
};
