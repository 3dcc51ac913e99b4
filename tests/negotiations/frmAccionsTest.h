/*
 * Declares the agenda's Qt Test slots; filtersNarrowTheList runs once for each row its _data slot
 * adds.
 */
#pragma once
#include <QObject>

class frmAccionsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void firstListPendingNewestFirst();
    void filtersNarrowTheList_data();
    void filtersNarrowTheList();
    void headingSortsThenReverses();
    void openedFromOneContractThenAnother();
    void addedOpenedAndDeleted();
    void readOnlyOpensButCannotChange();
};
