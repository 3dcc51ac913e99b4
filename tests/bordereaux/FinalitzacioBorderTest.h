/*
 * Declares the Qt Test slots for editing, verifying, deleting and finalising bordereau lines;
 * initTestCase runs first, and each _data slot supplies its namesake's rows.
 */
#pragma once

#include <QObject>

class FinalitzacioBorderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void statedAmountsAndVerification();
    void verificationLeavesOutRefusedLines_data();
    void verificationLeavesOutRefusedLines();
    void markedLinesDeleted();
    void postings_data();
    void postings();
    void refusedUntilEveryLineIsVerified();
    void failureLeavesNothingPosted();
    void linesCutShortPostNothing();
    void twoSessionsPostOnce();
    void twoLinesOfOneMovement();
};
