/*
 * Declares the settlement search tests as private slots for Qt Test, which takes a test's rows
 * from its namesake ending in _data.
 */
#pragma once

#include <QObject>

class frmCercaLiqTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void checksInOrder_data();
    void checksInOrder();
    void subAgentMode_data();
    void subAgentMode();
    void lookUpCannotRead_data();
    void lookUpCannotRead();
    void loadedFromTheState();
    void gatheringCompanyOpensBothSearches();
    void searchedFromTheWindow_data();
    void searchedFromTheWindow();
};
