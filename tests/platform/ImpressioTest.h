/*
 * Declares the Qt Test cases; printCommand_data() supplies printCommand()'s rows.
 */
#pragma once
#include <QObject>

class ImpressioTest : public QObject {
    Q_OBJECT
private slots:
    void printCommand_data();
    void printCommand();
    void systemDefaultIsOneOfItsPrinters();
};
