/*
 * Declares the QtTest suite that runs the statement of ConsultaLiniesBorder and checks the rows it
 * returns.
 */
#pragma once
#include <QObject>

class LiniesDocumentsBorderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void columnsUnderTheirNames();
    void sistersByTheArguments_data();
    void sistersByTheArguments();
    void claimsOrderedByPartiesThenSettledFirst();
    void texteVariableByContractType();
};
