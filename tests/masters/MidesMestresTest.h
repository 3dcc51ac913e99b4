/*
 * Qt Test runs textsFitAtTheFontInUse once per row its _data slot adds.
 */
#pragma once
#include <QObject>

class MidesMestresTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void textsFitAtTheFontInUse_data();
    void textsFitAtTheFontInUse();
};
