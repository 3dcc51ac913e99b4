#pragma once

#include <QObject>

class DesglosTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void workedExample();
    void sharesRoundedLineByLine();
    void subAgents_data();
    void subAgents();
    void rebuildKeepsEachReinsurerOnItsRow();
    void importRules();
};
