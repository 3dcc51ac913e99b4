#pragma once
#include <QObject>

class OdbcTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void attributes_data();
    void attributes();
    void addedThenReconfigured();
    void emptyDriverIsNotRegistered();
    void unwritableListReported();
    void systemListElseTheUsers_data();
    void systemListElseTheUsers();
};
