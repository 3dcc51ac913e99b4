/*
 * Declares a Qt Test class whose private slots run in declared order, initTestCase before the
 * others, with each slot ending in _data giving rows to the slot it names.
 */
#pragma once

#include <QObject>

class AvisosPrimesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oneLinePerMovement();
    void filters_data();
    void filters();
    void letterListsEveryRow();
    void runWritesAndStamps();
    void existingLetters();
    void missingTemplateStampsNothing();
    void rowsGoneSinceTheListing();
    void manyMovementsInTheirOrder();
    void failuresTold();
    void amountThatDoesNotFit_data();
    void amountThatDoesNotFit();
    void letterOpensInLibreOffice();
    void forbiddenCharactersLeftOut();
    void malformedLetterStampsNothing();
};
