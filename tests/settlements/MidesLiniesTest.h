/*
 * Declares Qt Test slots on window texts and line sizes, with their rows.
 */
#pragma once
#include <QObject>

class MidesLiniesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void textsFitAtTheFontInUse_data();
    void textsFitAtTheFontInUse();
    void linesGrowWithTheWindow_data();
    void linesGrowWithTheWindow();
};
