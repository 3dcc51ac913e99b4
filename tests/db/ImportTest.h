/*
 * Declares the Qt Test slots that check Import in memory and against a database. A slot ending in
 * _data fills the rows for the slot named like it without the ending, so the two must be renamed
 * together.
 */
#pragma once
#include <QObject>

class ImportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readsTheTypedForm_data();
    void readsTheTypedForm();
    void readsEngineValuesExactly_data();
    void readsEngineValuesExactly();
    void roundsOnceAsNamed_data();
    void roundsOnceAsNamed();
    void sharesByAFraction_data();
    void sharesByAFraction();
    void sumsAreExact();
    void overflowIsRefusedNeverWrapped_data();
    void overflowIsRefusedNeverWrapped();
    void textForms_data();
    void textForms();
    void travelsInQVariant();
    void columnSumEqualsTheSumOfItsAmounts();
    void roundingInAStatementAgreesWithImport_data();
    void roundingInAStatementAgreesWithImport();
    void savedOverAnUnroundedStoredAmount();
    void storedAmountThatDoesNotFitIsRefused_data();
    void storedAmountThatDoesNotFitIsRefused();
};
