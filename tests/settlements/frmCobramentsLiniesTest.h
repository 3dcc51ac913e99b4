/*
 * Qt Test runs these private slots in declaration order to check the marking, editing, deleting
 * and finalising of entry lines.
 */
#pragma once

#include <QObject>

class frmCobramentsLiniesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void marksAndVerification();
    /* Supplies the rows; the slot of the same name without "_data" runs once for each. */
    void receivedAmountStated_data();
    void receivedAmountStated();
    void editedLineLosesItsMark();
    void markedLinesDeleted();
    void finaliseChecks_data();
    void finaliseChecks();
    void finaliseRefusalGivesTheBoxTheFocus_data();
    void finaliseRefusalGivesTheBoxTheFocus();
    void finaliseInTheAllView();
    void finalisingTheOnlyEntryClearsTheHeader();
};
