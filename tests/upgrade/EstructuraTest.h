/*
 * Test slots for bringing a database's structure to a template's, run in declared order after
 * initTestCase; fullDiskEndsThePhase runs once for each row of its _data slot.
 */
#pragma once
#include <QObject>

class EstructuraTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void olderDatabaseReachesTheTemplate();
    void keysBuiltInTheTemplatesOrder();
    void keyOverDuplicateRowsIsListed();
    void ownKeyNamedInCapitalsStands();
    void ownViewOverARebuiltTableStays();
    void interruptedPhaseChangesNothing();
    void fullDiskEndsThePhase_data();
    void fullDiskEndsThePhase();
    void fullDiskOnTheServerEndsThePhase();
    void readOnlyDatabaseEndsThePhase();
    void windowShowsTheStepsAndWaits();
};
