/*
 * Declares the Qt Test slots for the bordereau queries and their data rows.
 */
#pragma once

#include <QObject>

class ConsultaBordersTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void headers_data();
    void headers();
    void listBorder_data();
    void listBorder();
    void yearsOfDates();
    void linesCounted();
};
