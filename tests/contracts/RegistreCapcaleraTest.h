/*
 * Declares a QtTest suite: the runner finds the private slots by reflection, calls initTestCase
 * first, and feeds each slot from the one of the same name ending in _data, where there is one.
 */
#pragma once

#include <QObject>

class RegistreCapcaleraTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aFilterKeepsOrDropsTheCurrentContract();
    void eachTabListsTheContractsRows();
    void movementsGridFilled();
    void movementsGridTellsAnUnreadableAmount();
    void stopLossClaimsAgainstTheDeductible_data();
    void stopLossClaimsAgainstTheDeductible();
    void anEmptySettlementTypeIsStandard();
    void modifyLocksThePartiesOfAContractWithMovements_data();
    void modifyLocksThePartiesOfAContractWithMovements();
    void optionLabelsWrittenOnlyWhileEditing();
};
