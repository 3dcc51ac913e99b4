/*
 * Declares the Qt Test class for the definitions take-over, where listsByKey_data supplies the
 * rows that listsByKey runs with.
 */
#pragma once
#include <QObject>

class PresaDefinicionsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listsByKey_data();
    void listsByKey();
    void screensCaptionsTypesAndAuditedTables();
    void columnsMatchedByName();
    void failureMidKeyLeavesItAsItWas();
    void groupsTheTemplateLacks();
    void windowShowsTheGroupsThenWaits();
    void windowShowsAFailureAndCloses();
};
