/*
 * Declares a QObject whose private slots Qt Test runs in order, initTestCase first; the _data slot
 * supplies its namesake's rows.
 */
#pragma once
#include <QObject>

class ComptesTecnicsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void totalsOfAReinsurerPlacedDirectly_data();
    void totalsOfAReinsurerPlacedDirectly();
    void intermediaryAccounts();
    void createdFromTheWindowAndReadBack();
    void anExistingAccountIsLeftAlone();
    void failuresListed();
    void linesCutShortFromTheWindow();
};
