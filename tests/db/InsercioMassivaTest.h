/*
 * Declares the Qt Test slots for bulk insertion; initTestCase runs first, and the slot ending in
 * _data supplies the rows for its namesake.
 */
#pragma once
#include <QObject>

class InsercioMassivaTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void writesEveryRowInBatches();
    void storesWhatTheSinglePathStores();
    void failedBatchIsReported();
    void failedBatchSentWithoutWaitingStopsTheCommit_data();
    void failedBatchSentWithoutWaitingStopsTheCommit();
    void interleavedParentAndChildLoadsKeepTheirOrder();
    void bytesStoredAsTheSinglePathStoresThem();
    void valuesOfEveryFormStoredAsTheSinglePathStores();
};
