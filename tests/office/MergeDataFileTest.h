/*
 * Declares the Qt Test cases for the merge data file, `_data` slots feeding their namesakes; they
 * share one temporary folder that lasts as long as the object.
 */
#pragma once

#include <QObject>
#include <QTemporaryDir>

class MergeDataFileTest : public QObject {
    Q_OBJECT
private slots:
    void valuesSurviveWriteAndRead_data();
    void valuesSurviveWriteAndRead();
    void writesQuotedValuesWithCrLf();
    void readsOtherEncodings_data();
    void readsOtherEncodings();
    void toleratesHandWrittenFiles_data();
    void toleratesHandWrittenFiles();
    void findsFieldsAsWordDoes_data();
    void findsFieldsAsWordDoes();

private:
    QTemporaryDir dir_;
};
