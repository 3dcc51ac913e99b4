/*
 * Declares the tests of the query filters, the line lists and the detail filter.
 */
#pragma once
#include <QObject>

class ConsultaPantallaTest : public QObject {
    Q_OBJECT
private slots:
    void filterAndDuplicateCut_data();
    void filterAndDuplicateCut();
    void listItems_data();
    void listItems();
    void detailFilterQuotesItsValue();
};
