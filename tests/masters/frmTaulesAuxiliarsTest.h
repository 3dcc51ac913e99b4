/*
 * Lists the slots of a Qt Test class, whose bodies lie elsewhere, for the auxiliary table screens.
 */
#pragma once
#include <QObject>

class frmTaulesAuxiliarsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    /* Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row
       that one adds, so both names must change together. */
    void sixScreensBuiltAndPicked_data();
    void sixScreensBuiltAndPicked();
    void mainMenuOpensTheSixScreens();
    void keyClause_data();
    void keyClause();
    void nullKeysAfterThreeKeyScreen();
    void toolbarByLetter_data();
    void toolbarByLetter();
    void saveRules_data();
    void saveRules();
    void modifyLocksTheKeyAndMarksTheRow();
    void duplicateKey_data();
    void duplicateKey();
    void deleteGuards_data();
    void deleteGuards();
    void deleteRefusedWhenItsGuardsCannotBeRead();
    void deleteShowsTheNextRowWhole();
    void brokenDefinitionRefused_data();
    void brokenDefinitionRefused();
    void gridFollowsRowAndOpensDetail();
    void addTypesIntoTheFirstBox_data();
    void addTypesIntoTheFirstBox();
};
