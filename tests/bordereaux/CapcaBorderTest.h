/*
 * Declares the Qt Test slots for bordereau headers; the _data slots feed the tests of the same
 * name.
 */
#pragma once

#include <QObject>

class CapcaBorderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void codes_data();
    void codes();
    void newBordereau();
    void checks_data();
    void checks();
    void namesFound();
    void saved_data();
    void saved();
    void producerStored();
    void deleted_data();
    void deleted();
};
