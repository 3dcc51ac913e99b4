/*
 * Declares the Qt Test slots that exercise a window over the change history; QTest runs
 * initTestCase before the others and takes the rows of dateFilter from dateFilter_data.
 */
#pragma once
#include <QObject>

class frmHistoricTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startsWithOnlyTheTableList();
    void choosingATableShowsItsHistory();
    void dateFilter_data();
    void dateFilter();
    void invalidDateKeepsTheLists();
    void keyFilterNarrowsChangesOnly();
    void doubleClickSorts();
    void deleteMarkedRows();
    void toggleMonitoring();
    void readOnlyUserBrowsesOnly();
    void exitCloses();
    void sameCriteriaDoNotReread();
    void deleteIsAllOrNone();
    void aHistoryThatCannotBeReadIsTold();
};
