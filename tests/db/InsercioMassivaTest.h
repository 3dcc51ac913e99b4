#pragma once
#include <QObject>

class InsercioMassivaTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void writesEveryRowInBatches();
    void storesWhatTheSinglePathStores();
    void failedBatchIsReported();
    void interleavedParentAndChildLoadsKeepTheirOrder();
    void bytesStoredAsTheSinglePathStoresThem();
    void valuesOfEveryFormStoredAsTheSinglePathStores();
};
