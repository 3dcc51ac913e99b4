#pragma once
#include <QObject>

class RegionalTest : public QObject {
    Q_OBJECT
private slots:
    void euroSettings_data();
    void euroSettings();
};
