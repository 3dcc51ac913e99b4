/*
 * Declares a Qt Test class: the runner calls its private slots in the order declared, and a slot
 * ending in _data feeds rows to its namesake.
 */
#pragma once

#include <QObject>

class CartesSinistreTest : public QObject {
    Q_OBJECT
private slots:
    /* Runs once before the tests; a failure or skip here keeps them all from running. */
    void initTestCase();
    void claimAdvicePerPlacementLine();
    void lettersWrittenAndMovementsClaimed();
    void oneIntermediaryForTwoReinsurers();
    void reinsurersOfOneShortName();
    void claimsOfOnePolicy_data();
    void claimsOfOnePolicy();
    void cashClaimAccountAndAmount_data();
    void cashClaimAccountAndAmount();
    void reserveAdviceValues_data();
    void reserveAdviceValues();
    void missingTemplateClaimsNothing();
    void amountThatCannotBeReadClaimsNothing_data();
    void amountThatCannotBeReadClaimsNothing();
    void refusedClaimKeepsNoLetter();
    void contractDeletedMeanwhile();
    void madeFromTheWindow_data();
    void madeFromTheWindow();
    void movementsCutShortFromTheWindow();
};
