/*
 * Declares the tests that drive the bordereau window's line grid and its selection dialog, with
 * _data slots supplying rows to their namesakes.
 */
#pragma once

#include <QObject>

class frmBorderLiniesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void gatheredFromTheWindow();
    void unsavedSelectionRefused();
    void leavingTheDialogGathersNothing_data();
    void leavingTheDialogGathersNothing();
    void dialogChecks_data();
    void dialogChecks();
    void reSortKeepsThePlace();
    void viewsChangeOnlyWidths();
    void tabLeavesTheLinesAtEitherEnd();
};
