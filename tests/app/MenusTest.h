#pragma once
#include <QObject>

class MenusTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyEntryOpensAWindowOfItsOwn();
};
