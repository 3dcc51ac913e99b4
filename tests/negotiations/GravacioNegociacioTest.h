/*
 * Declares a Qt Test class whose private slots run one after another in the order declared,
 * initTestCase first; a slot ending in _data fills the table of rows for which the slot of the
 * same name without the suffix is repeated.
 */
#pragma once
#include <QObject>

class GravacioNegociacioTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void newNegotiationCode_data();
    void newNegotiationCode();
    void checks_data();
    void checks();
    void everyCheckToldTogether();
    void refusalGivesTheBoxTheFocus_data();
    void refusalGivesTheBoxTheFocus();
    void namesShownAsTheirChecksPass();
    void changedCodeCarriesItsRows();
    void deleteOnlyWhenEmpty();
    void offerAndActionDeletes();
    void actionProposesTheManager_data();
    void actionProposesTheManager();
    void fileEntryDeleted_data();
    void fileEntryDeleted();
    void duplicateTakesNextNumber();
    void mailFolderAssignedAndCleared();
    void closeAsksBeforeDroppingAnEdit();
    void escapeAsksBeforeDroppingAnEdit();
    void riskAsStored_data();
    void riskAsStored();
};
