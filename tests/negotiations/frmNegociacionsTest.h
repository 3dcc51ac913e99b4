/*
 * Declares a Qt Test class: initTestCase() runs once before the tests, the other slots run in the
 * order declared, and statusOptions_data() supplies the rows that statusOptions() is run with.
 */
#pragma once
#include <QObject>

class frmNegociacionsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void negotiationsFirstWhenChangedThenNewest();
    void statusOptions_data();
    void statusOptions();
    void marksForTheManagerOnly();
    void markingSeenReachesTheAuthor();
    void oneWindowPerNegotiation();
    void readOnlyMarksSeenButCannotAdd();
    void riskNumberedAndRenamed();
    void failedRiskSaveRenamesNothing();
    void dropAndRecover();
    void guardedDelete();
    void unsavedNameAskedOnLeaving();
    void treeCutShortIsTold();
    void enterOpensAsDoubleClick();
};
