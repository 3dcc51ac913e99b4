/*
 * Declares the Qt Test slots for splitting a movement over placement lines; slots ending in _data
 * feed their namesakes.
 */
#pragma once

#include <QObject>

class DesglosTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void workedExample();
    void sharesAddUpToTheMovement_data();
    void sharesAddUpToTheMovement();
    void halfCentShares();
    void subAgents_data();
    void subAgents();
    void lineSubAgentEarnsOnceSaved();
    void rebuildKeepsEachReinsurerOnItsRow();
    void importRules();
};
