/*
 * Declares the QtTest suite that checks the merge records of the lay-off sheet and debit note's
 * letter.
 */
#pragma once
#include <QObject>

class LayOffSheetTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oneRecordPerLine();
    void contractAndLineVariants_data();
    void contractAndLineVariants();
    void noLineOneRecord();
    void brokerageThatCannotBeReadFails();
    void letterToTheAddressee_data();
    void letterToTheAddressee();
};
