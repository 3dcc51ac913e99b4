/*
 * Test cases for gathering a settlement's lines: Qt Test runs the private slots in the order
 * declared, a slot with a _data twin once per row.
 */
#pragma once

#include <QObject>

class RecollidaLiquidacioTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void directionsAndSigns_data();
    void directionsAndSigns();
    void emptyLinesAreSkipped_data();
    void emptyLinesAreSkipped();
    void whichCandidatesCome_data();
    void whichCandidatesCome();
    void gatheringAgain();
    void bordereauDate();
    void kindWithoutSharesIsRefused();
    void refusedLineIsSkipped();
    void amountsThatDoNotFit_data();
    void amountsThatDoNotFit();
};
