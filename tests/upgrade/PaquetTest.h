/*
 * Test slots for packing and unpacking compressed packages; Qt Test runs them because they are
 * private slots.
 */
#pragma once
#include <QObject>

class PaquetTest : public QObject {
    Q_OBJECT
private slots:
    void goldenBytes();
    void roundTrip_data();
    void roundTrip();
    void unsoundPackageWritesNothing_data();
    void unsoundPackageWritesNothing();
    void storedNameUnusedForFilePath();
    void emptyFiles();
    void memoryMembers();
    void fuzzedPackages();
};
