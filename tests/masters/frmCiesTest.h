/*
 * Declares the slots that Qt Test runs: initTestCase first, then the tests in the order given
 * here. A slot ending in _data is no test itself; it supplies the rows for the slot of the same
 * name, so both must be renamed together.
 */
#pragma once
#include <QObject>

class frmCiesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pickerOfReinsurers();
    void saveShowsEveryMissingField();
    void refusalGivesTheBoxTheFocus_data();
    void refusalGivesTheBoxTheFocus();
    void twelveDigitLedgerAccounts();
    void deleteRefusedWhileAContractNamesIt();
    void deleteTakesContactsAndAccounts();
    void accountsReadOnlyUnlessWritable_data();
    void accountsReadOnlyUnlessWritable();
    void contactSearchGoesOnFromTheLastHit();
    void contactOutsideThePickerLeavesNoCompany();
    void cancelledLogoChooserKeepsTheBox();
    void contactGridFollowsItsRows();
    void fieldsGivenByNameAreChecked();
    void listChoiceOutsideTheFilter_data();
    void listChoiceOutsideTheFilter();
    void unreadableDetailsAreToldOnce_data();
    void unreadableDetailsAreToldOnce();
};
