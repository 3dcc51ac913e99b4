/*
 * Declares the slots QtTest runs for reading contracts; each _data slot supplies the rows for its
 * namesake.
 */
#pragma once

#include <QObject>

class ConsultaContractesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void yearsOldestFirst();
    void headersOfAChoice_data();
    void headersOfAChoice();
    void detailsOfAContract();
    void movementColumnsShareTheWidth_data();
    void movementColumnsShareTheWidth();
};
