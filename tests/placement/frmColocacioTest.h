/*
 * Declares the Qt tests of the placement window. Qt Test calls the private slots in the order
 * declared here, with initTestCase before the rest; a slot ending in _data is not a test itself
 * but supplies the rows for the slot whose name it extends.
 */
#pragma once
#include <QObject>

class frmColocacioTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void layoutByType_data();
    void layoutByType();
    void storedLineShown();
    void checksInOrder_data();
    void checksInOrder();
    void shareWithinTheOrder_data();
    void shareWithinTheOrder();
    void intermediaryCommissionWithoutIntermediary_data();
    void intermediaryCommissionWithoutIntermediary();
    void newLineCopiesTheCompanies();
    void profitAmountsReadAsShown();
    void onlyTheTypesColumnsWritten();
    void consultSavesNothing();
    void withMovements();
    void subAgentsMarker();
    void savedAfterItsSubAgents();
    void companyPickers();
    void contactPickerBindsTheCode();
    void openedByItsOpening();
    void textsFitAtTheFontInUse_data();
    void textsFitAtTheFontInUse();
    void unreadableCompaniesAreNotWrongCodes();
    void namesStayInTheirFrames_data();
    void namesStayInTheirFrames();
};
