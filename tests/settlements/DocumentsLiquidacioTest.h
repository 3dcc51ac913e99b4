/*
 * Declares the Qt Test slots for settlement documents. The runner calls initTestCase first, and a
 * test with a `_data` partner runs once for each row which that partner adds.
 */
#pragma once

#include <QObject>

class DocumentsLiquidacioTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void workbookOfThreeLines_data();
    void workbookOfThreeLines();
    void headingsOnEveryPage();
    void counterpartNames_data();
    void counterpartNames();
    void subAgentEntry();
    void subAgentReturnPremiumWithItsSign();
    void nameWithASlashStaysInTheFolder();
    void failedSaveIsReported();
    void companiesUnreadable();
    void linesCutShort();
    void existingWorkbookReplacedOnlyWhenAgreed();
    void paymentOrderValues_data();
    void paymentOrderValues();
    void paymentOrderMergedOnce();
    void companiesOfOneShortName();
};
