/*
 * Declares the Qt Test case for reinsurers' financial statements; each test sets up its own data,
 * so none relies on another having run.
 */
#pragma once

#include <QObject>

class CompteFinancerReasTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void intermediaryWithThreeReinsurers();
    void intermediaryWithAndWithoutReinsurers_data();
    void intermediaryWithAndWithoutReinsurers();
    void directAndIntermediaryLinesApart();
    /* The premium gives -20,00 and the claim 100,00, hence a balance of 80,00. */
    void premiumsLowerClaimsRaise();
    void linesNotCounted();
    void rerunFromTheWindow();
    void missingTemplate_data();
    void missingTemplate();
    void reinsurersOfOneShortName();
    void shortNameThatReadsAsAnothersWithItsCode();
    void documentsSayWhoIsOwed();
    void reinsurersOfOneShortNameOverTwoRuns();
    void tabAsReinsurerCode();
};
