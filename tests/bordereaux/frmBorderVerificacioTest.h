/*
 * Declares the Qt Test class for marking, verifying, amending, deleting and finalising lines;
 * finaliseRefused_data supplies the rows for finaliseRefused.
 */
#pragma once

#include <QObject>

class frmBorderVerificacioTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void markAllVerifyAndFinalise();
    void numberCellMarksOrUnverifies();
    void receivedAmountStated();
    void editedLineLosesItsMark();
    void markedLinesDeleted();
    void finaliseRefused_data();
    void finaliseRefused();
    void nothingWhileBrowsing();
};
