/*
 * Test cases for gathering a sub-agent's commissions into settlement lines; initTestCase runs
 * once, before the others.
 */
#pragma once

#include <QObject>

class RecollidaSubAgentTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commissionComputed_data();
    void commissionComputed();
    void gatheringAgain();
    void whichCandidatesCome_data();
    void whichCandidatesCome();
    void refusedLineIsSkipped();
    void amountsThatDoNotFit_data();
    void amountsThatDoNotFit();
};
