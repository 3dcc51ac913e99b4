/*
 * Declares the cover note's tests: Qt Test runs initTestCase first, and the _data slot feeds rows
 * to its namesake.
 */
#pragma once
#include <QObject>

class CoverNoteTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oneRecordPerLine();
    void noLineOneRecord();
    void chartOfThePlacement();
    void chartUnchangedWithoutLines();
    void readableAsTheOtherDocuments();
    void workbookWithoutDadesLeavesNoDocument_data();
    void workbookWithoutDadesLeavesNoDocument();
};
