/*
 * Declares the slots QtTest runs for creating and deleting contracts, initTestCase before the
 * others.
 */
#pragma once

#include <QObject>

class AltaCapcaleraTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void newRefusedUnderAnotherTypeFilter();
    void newContractDefaults();
    void deleteRefusedWhileRowsHang();
    void deleteAskedAndDone();
};
