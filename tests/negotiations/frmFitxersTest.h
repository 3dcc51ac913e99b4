/*
 * Declares the Qt Test slots for the file entry editor, with one data-driven test.
 */
#pragma once
#include <QObject>

class frmFitxersTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void numberedWithinCodeAndTable();
    void pathRequiredDescriptionNot();
    void chooserRemembersTheFolder();
    void consultOrReadOnlyCannotSave_data();
    void consultOrReadOnlyCannotSave();
};
