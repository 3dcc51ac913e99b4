/*
 * Declares Qt Test cases about a database connection: running statements, reading rows, opening
 * and failing. Qt Test calls initTestCase() before the tests, and each slot ending in _data just
 * before its namesake, to fill the rows it runs on.
 */
#pragma once
#include <QObject>

class ConnexioTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void typedTextRunsAsOneStatement_data();
    void typedTextRunsAsOneStatement();
    void sessionHoldsItsSettingsWhateverTheServerSays();
    void reopeningAfterTheServerWentAwaySaysWhy();
    void statementsWithValuesArePreparedOnce();
    void aLookUpTellsAMissingRowFromAFailedRead();
    void rowsCutShortAreAFailure();
    void aWalkHandsEveryRowOrWhyTheyStopped_data();
    void aWalkHandsEveryRowOrWhyTheyStopped();
    void aStreamedWalkRunsNothingElseOnItsConnection();
    void aRefusedWriteHandsBackTheEnginesWords();
    void plannerStatisticsGatheredOnceThenKeptUp();
};
