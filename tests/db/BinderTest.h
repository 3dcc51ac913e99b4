/*
 * Lists the Qt Test slots for form binding and grids. QTest finds them by name through the
 * meta-object, so a _data slot must keep its test's exact name before the suffix to feed it rows.
 */
#pragma once
#include <QObject>

class BinderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void showsTheCurrentRowOnEveryMove();
    void writesOnlyWhatTheUserChanged();
    void typedTextThatIsNoValueIsRefused_data();
    void typedTextThatIsNoValueIsRefused();
    void discardedChangesAreNotWritten();
    void dataComboStoresOneColumnAndShowsAnother();
    void dataComboKeepsItsItemsWhenTheRowsAreCutShort();
    void gridFollowsTheRowSetBothWays();
    void gridCellsTakeTheWindowsRoles();
    void tabLeavesTheGridAtEitherEnd_data();
    void tabLeavesTheGridAtEitherEnd();
    void amountsRoundTripThroughABox_data();
    void amountsRoundTripThroughABox();
};
