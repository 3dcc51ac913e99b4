/*
 * Declares Qt Test slots; each _data slot fills the rows that its namesake then runs once apiece.
 */
#pragma once
#include <QObject>

class CorreccionsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void versionNumbers_data();
    void versionNumbers();
    void fixesDueByVersion_data();
    void fixesDueByVersion();
    void phase3FixesTheDataAndLogsAFailure();
    void phaseWindows_data();
    void phaseWindows();
};
