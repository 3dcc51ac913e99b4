/*
 * Declares the transfer window's Qt Test slots, with _data slots feeding their namesakes.
 */
#pragma once

#include <QObject>

class frmTraspasCGTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void loadDates_data();
    void loadDates();
    void refusals_data();
    void refusals();
    void run_data();
    void run();
};
