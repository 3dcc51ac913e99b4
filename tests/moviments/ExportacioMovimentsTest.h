/*
 * Checks which rows the export filters choose and which filters are refused.
 */
#pragma once

#include <QObject>

class ExportacioMovimentsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsChosen_data();
    void rowsChosen();
    void refused_data();
    void refused();
    void unreadableCodesAreNotMissingOnes();
};
