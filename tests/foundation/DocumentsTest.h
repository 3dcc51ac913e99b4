/*
 * Declares the slots of a Qt Test class, which the test runner calls in the order they stand here,
 * with initTestCase once before the tests. A slot ending in _data fills the rows for the slot of
 * the same name without the ending, and that one runs once per row. The two names must stay in
 * step, or the test loses its rows.
 */
#pragma once
#include <QObject>

class DocumentsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void documentPaths_data();
    void documentPaths();
    void longNamesCutToWhatTheFileSystemTakes();
    void temporaryFileIsPrivateAndNew();
    void mergeMakesTheDocumentAndDropsTheData();
    void mergedDocumentReadByLibreOffice_data();
    void mergedDocumentReadByLibreOffice();
    void missingFieldsTold_data();
    void missingFieldsTold();
    void existingDocumentIsLeftAlone();
    void failedMergeIsReported_data();
    void failedMergeIsReported();
    void writtenDocumentsSummed_data();
    void writtenDocumentsSummed();
    void documentThatCannotStartIsReported_data();
    void documentThatCannotStartIsReported();
    void documentsThatCannotBeOpenedToldOnce_data();
    void documentsThatCannotBeOpenedToldOnce();
    void copiesPrintedOnThePrinterNamed();
    void documentsFoundByPattern_data();
    void documentsFoundByPattern();
    void contractDocumentCode_data();
    void contractDocumentCode();
    void companyLookups();
    void companyLookupsUnreadable();
    void shortNameForFiles();
    void companyFileNamesNeverShared();
    void contractTypeNames_data();
    void contractTypeNames();
    void mailingAddress();
    void mailingAddressCutShort_data();
    void mailingAddressCutShort();
};
