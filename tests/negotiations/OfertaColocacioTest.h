/*
 * Declares the Qt Test slots, checks_data feeding checks its rows.
 */
#pragma once
#include <QObject>

class OfertaColocacioTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void checks_data();
    void checks();
};
