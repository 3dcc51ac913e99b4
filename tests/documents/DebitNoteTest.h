/*
 * Declares a QtTest suite whose private slots run in declaration order, each `_data` slot feeding
 * rows to its namesake.
 */
#pragma once
#include <QObject>

class DebitNoteTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oneRecordPerLine();
    void contractVariants_data();
    void contractVariants();
    void noLineOneRecord();
    void amountsToTheCent_data();
    void amountsToTheCent();
    void madeOnceFromTheWindow();
    void readByLibreOffice();
    void contractDeletedMeanwhile();
};
