/*
 * Declares Qt Test slots for a settlement's lines. Qt runs them in declaration order, and each
 * `_data` slot supplies rows to its namesake.
 */
#pragma once

#include <QObject>

class frmLiquidaSubagentsLiniesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void gatheredFromTheWindow();
    void totalsRow_data();
    void totalsRow();
    void markVerifyAndDelete();
    void lineEdited_data();
    void lineEdited();
    void editedLineLosesItsMark();
    void finalised_data();
    void finalised();
    void finaliseRefusalGivesTheTotalTheFocus_data();
    void finaliseRefusalGivesTheTotalTheFocus();
};
