#pragma once
#include <QObject>

class LlistaTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void keyNameOfColumn_data();
    void keyNameOfColumn();
    void fromPart_data();
    void fromPart();
    void definitionMakesQuery();
    void chosenRowFollowedAndStoodOnAtClose_data();
    void chosenRowFollowedAndStoodOnAtClose();
    void keyHandedBackWhenOpenerHasNoRow();
    void sortButtonCyclesSkippingLongText();
    void headingsWiderThanTheirColumnsShowWhole();
    void missingOrWritingListRefused();
    void unreadableDefinitionTold_data();
    void unreadableDefinitionTold();
    void toolbarListStandsOnChosenRow();
};
