/*
 * Declares the Qt Test cases for the real boxes. initTestCase() runs once, before the others, and
 * the _data slots supply the rows.
 */
#pragma once
#include <QObject>

class QtDialegsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void qtsButtonsInSpanish();
    void ownBoxesInSpanish_data();
    void ownBoxesInSpanish();
    void keypadDecimalKeyTypesAComma_data();
    void keypadDecimalKeyTypesAComma();
    void saveChooserAddsTheFiltersSuffix_data();
    void saveChooserAddsTheFiltersSuffix();
};
