/*
 * Qt Test finds these private slots by name: initTestCase runs before the tests, and a _data slot
 * supplies the rows of its namesake.
 */
#pragma once

#include <QObject>

class SuplementsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void recordsPerFlaggedMovement();
    void documentsMadeOnce();
    void zeroDivisorsLeaveFieldsEmpty();
    void amountThatCannotBeReadFails_data();
    void amountThatCannotBeReadFails();
    void addresseeWithoutDocumentsContact();
    void missingTemplateToldOnce();
    void endorsementRecords();
    void endorsementsMadeOnce();
};
