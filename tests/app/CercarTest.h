/*
 * Declares the Qt Test slots for the search window, its match modes and its toolbar button.
 */
#pragma once
#include <QObject>

class CercarTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void firstMatchByMode_data();
    void firstMatchByMode();
    void nextPreviousAndLastStopAtTheEnds();
    void numericFieldsOnlyWhole();
    void oneShotSearchCloses();
    void toolbarSearchesFocusedField();
};
