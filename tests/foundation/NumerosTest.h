/*
 * Declares the Qt Test slots for conversions of numbers, amounts, dates and percentages. Qt Test
 * runs private slots in declaration order and calls a slot ending in _data first, to fill the rows
 * with which the slot of the same name then runs.
 */
#pragma once
#include <QObject>

class NumerosTest : public QObject {
    Q_OBJECT
private slots:
    void numberChecks_data();
    void numberChecks();
    void leadingWholeNumber_data();
    void leadingWholeNumber();
    void inputBoxAnswers_data();
    void inputBoxAnswers();
    void wholeNumberAnswers_data();
    void wholeNumberAnswers();
    void percentageAnswers_data();
    void percentageAnswers();
    void roundingToTheCent_data();
    void roundingToTheCent();
    void roundingLeavesTheVariableRounded();
    void doublesFromOutsideAtFourDecimals();
    void overflowingComputationIsShownNotStored();
    void aWrongValueOrAnOverflowIsHandedBack();
    void hasValue_data();
    void hasValue();
    void spanishForms_data();
    void spanishForms();
    void amountsReadAsShown_data();
    void amountsReadAsShown();
    void documentDates_data();
    void documentDates();
};
