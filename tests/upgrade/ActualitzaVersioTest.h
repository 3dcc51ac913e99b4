/*
 * Declares the tests of a whole upgrade run; each slot ending in _data feeds rows to its namesake.
 */
#pragma once
#include <QObject>

class ActualitzaVersioTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void logOfARunWithoutTemplate();
    void templateFound_data();
    void templateFound();
    void newerDatabaseRefused_data();
    void newerDatabaseRefused();
    void logThatCannotBeCreatedStops();
    void failedPhaseEndsTheRun();
};
