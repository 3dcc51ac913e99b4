/*
 * Declares data-driven Qt Test slots; each _data() slot supplies the rows for its namesake.
 */
#pragma once

#include <QObject>

class BlockPipeTest : public QObject {
    Q_OBJECT
private slots:
    void passesEverythingInOrder_data();
    void passesEverythingInOrder();
    void tellsWhenTheDeviceFails_data();
    void tellsWhenTheDeviceFails();
};
