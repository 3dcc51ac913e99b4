/*
 * Declares the Qt Test slots for the dictionary value editor; each _data slot feeds the test of
 * the same name.
 */
#pragma once
#include <QObject>

class frmDiccionariUnTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void valueKinds_data();
    void valueKinds();
    void storedValueShown_data();
    void storedValueShown();
    void numberedAfterTheContractsHighest();
    void anotherConceptDropsTheValue();
    void noConceptToChoose();
    void keypadTypesComma();
    void leavingSavesWhenAsked();
};
