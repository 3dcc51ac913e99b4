/*
 * Declares the Qt Test slots for list definitions and their editors: Qt Test calls the private
 * slots in the order declared, initTestCase first, and a slot ending in _data supplies the rows
 * its namesake runs once for each.
 */
#pragma once
#include <QObject>

class DefinicionsLlistesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void onlyOneReadOnlySelect_data();
    void onlyOneReadOnlySelect();
    void readOnlyScopeRefusesChanges();
    void engineReadsOnlyOfficeTables();
    void noCatalogNorOtherSchema_data();
    void noCatalogNorOtherSchema();
    void definitionEditorRefusesWhatIsNotASelect();
    void definitionEditorTellsAnUnreadableStatement();
    void columnEditorTellsAnUnreadableColumn();
    void newColumnTakesFreeNumberAndTheFlag();
    void fieldsOfJoinedTablesQualified();
    void definitionDeletedWithItsColumns();
    void listEditorsTellWhatTheDatabaseRefuses();
    void unreadableColumnsAreTold();
    void editorsTellUnreadableListNames_data();
    void editorsTellUnreadableListNames();
};
