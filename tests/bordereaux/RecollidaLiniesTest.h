/*
 * Lists as private slots the checks on gathering bordereau lines; Qt Test runs them, and a _data
 * slot supplies its namesake's rows.
 */
#pragma once

#include <QObject>

class RecollidaLiniesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void signs_data();
    void signs();
    void whichCandidatesCome_data();
    void whichCandidatesCome();
    void lineValues();
    void gatheringTwiceAddsNothing();
    void refusedLineIsSkipped();
    void candidatesCutShortGatherNothing();
    void amountBeyondTheRangeGathersNothing();
    void unsavedHeaderIsNotUsed();
};
