/*
 * Declares the encryption tests as private slots, which Qt Test runs one by one; a slot ending in
 * _data supplies the rows for its namesake.
 */
#pragma once
#include <QObject>

class XifratTest : public QObject {
    Q_OBJECT
private slots:
    void memoryRoundTrips();
    void fileRoundTrips_data();
    void fileRoundTrips();
    void failuresLeaveDestUntouched_data();
    void failuresLeaveDestUntouched();
    void signAndVerifyText();
    void blobProperties();
    void importWithBothBlobsEmpty();
    void keyLength_data();
    void keyLength();
    void closedSession();
    void shortSourceFiles();
    void keyStoreSealedAndKept();
};
