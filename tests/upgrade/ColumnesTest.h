/*
 * Declares the tests of how the upgrade brings columns and missing tables to the template, and
 * handles refused changes.
 */
#pragma once
#include <QObject>

class ColumnesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void columnBroughtToTheTemplate_data();
    void columnBroughtToTheTemplate();
    void missingTableCreatedWithItsRows();
    void defaultOfTheOldTypeReplaced();
    void roundedAmountsCounted();
    void refusedChangeEndsTheUpgrade();
    void windowListsTheRefusedChange();
};
