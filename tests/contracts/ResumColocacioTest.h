/*
 * Declares the QtTest slots for the placement figures, the slices and their pie.
 */
#pragma once

#include <QObject>

class ResumColocacioTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void figures_data();
    void figures();
    void slicesFollowTheLargestLines();
    void chartDrawsTheSlices();
};
