/*
 * Declares the Qt Test slots checking dictionary definition saves, list kinds and refused deletes.
 */
#pragma once
#include <QObject>

class frmDiccionariTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void bothMessagesInOneSave();
    void listKindAndItsLines();
    void unknownKindShownAsFreeText();
    void deleteRefusedWhileUsed_data();
    void deleteRefusedWhileUsed();
};
