/*
 * Declares the tests of the audit history kept when records are saved or deleted. The runner calls
 * the slots in this order after initTestCase, and each _data slot provides the rows for the test
 * that shares its name.
 */
#pragma once
#include <QObject>

class HistoricTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void auditedTablesAreLoaded();
    void auditedOnlyByExactNameWhenMonitored_data();
    void auditedOnlyByExactNameWhenMonitored();
    void editWritesOneRowPerChangedField();
    void changeDetection_data();
    void changeDetection();
    void newRowWritesEveryFieldWithValue();
    void bulkNewRowsWriteWhatASaveWrites();
    void valuesAreWrittenAsShown();
    void failedSaveWritesNothing_data();
    void failedSaveWritesNothing();
    void saveJoinsCallersTransaction();
    void badDefinitionRefusesSave();
    void deleteWritesItsRow();
    void failedDeleteWritesNothing();
    void unauditedTableWritesNothing_data();
    void unauditedTableWritesNothing();
    void errorNumbers_data();
    void errorNumbers();
};
