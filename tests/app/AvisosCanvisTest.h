/*
 * Declares the Qt Test slots for the notices about changes already seen.
 */
#pragma once
#include <QObject>

class AvisosCanvisTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oncePerRiskAndOnlyTheRowsFound();
    void otherTablesGiveNoNotice();
    void userCodeWithQuote();
    void risksCutShortMarkNothing();
};
