/*
 * Declares the Qt Test cases for the bordereaux workbooks; Qt runs initTestCase before the others,
 * and each slot ending in _data supplies the rows its namesake runs on.
 */
#pragma once
#include <QObject>

class BordereauxLlibresTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void premiumLinesFillTheTemplate();
    void readByLibreOffice();
    void oneWorkbookPerParty();
    void anExistingWorkbookEndsTheGeneration();
    void claimsSettledThenPending_data();
    void claimsSettledThenPending();
    void reservesOfTwoYearsWithoutGap();
    void failuresListed();
    void linesCutShortEndTheGeneration();
    void anAmountThatDoesNotFitEndsTheGeneration_data();
    void anAmountThatDoesNotFitEndsTheGeneration();
    void headingsOnEveryPage_data();
    void headingsOnEveryPage();
};
