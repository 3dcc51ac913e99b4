/*
 * Declares the test of the windows opened by name, and its data.
 */
#pragma once
#include <QObject>

class MestresLlistesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void openedByNameListedAndSearched_data();
    void openedByNameListedAndSearched();
};
