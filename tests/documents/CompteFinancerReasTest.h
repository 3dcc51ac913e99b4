#pragma once

#include <QObject>

class CompteFinancerReasTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void intermediaryWithThreeReinsurers();
    void intermediaryWithAndWithoutReinsurers();
    void directAndIntermediaryLinesApart();
    void premiumsLowerClaimsRaise();
    void linesNotCounted();
    void rerunFromTheWindow();
    void failedMergeUndoesOnlyItsStatement();
    void reinsurersOfOneShortName();
    void reinsurersOfOneShortNameOverTwoRuns();
};
