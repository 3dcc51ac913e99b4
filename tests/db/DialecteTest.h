/*
 * Declares the Qt Test slots for the SQL dialect. A slot ending in _data fills the table for its
 * namesake and must keep that name to be found.
 */
#pragma once
#include <QObject>

class DialecteTest : public QObject {
    Q_OBJECT
private slots:
    void textHelpers();
    void dates();
    void conditions();
    void quotedNames_data();
    void quotedNames();
    void valuesByColumnType_data();
    void valuesByColumnType();
    void logicValues_data();
    void logicValues();
    void engineFunctionsRun();
    void noCodeAlike();
    void literalsForPlaceholders_data();
    void literalsForPlaceholders();
    void awkwardValuesRoundTrip();
    void namesSurviveEveryCharacter();
};
