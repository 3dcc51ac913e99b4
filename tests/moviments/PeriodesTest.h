/*
 * Qt Test slots checking the division of dates into periods.
 */
#pragma once

#include <QObject>

class PeriodesTest : public QObject {
    Q_OBJECT
private slots:
    void divides_data();
    void divides();
    void describesEachPart();
};
