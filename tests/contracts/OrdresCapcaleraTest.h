/*
 * Declares a Qt Test class in which each slot ending in _data fills the table of rows for the slot
 * named like it.
 */
#pragma once

#include <QObject>

class OrdresCapcaleraTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void renewalOrNextLayer_data();
    void renewalOrNextLayer();
    void aSecondRenewalIsRefused();
    void boxesShowTheCapitalsAndTheVariableRate_data();
    void boxesShowTheCapitalsAndTheVariableRate();
    void coverNoteOpenedWhenItExists_data();
    void coverNoteOpenedWhenItExists();
    void agendaOpenedOnTheContractShown();
    void clauseAnnexOpenedFromItsButton();
};
