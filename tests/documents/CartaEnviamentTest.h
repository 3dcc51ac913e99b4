#pragma once
#include <QObject>

class CartaEnviamentTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oneLetterPerParty_data();
    void oneLetterPerParty();
    void quarterAndYearOfTheCode_data();
    void quarterAndYearOfTheCode();
    void writtenIntoTheDocumentsFolderAndOpened();
    void nothingMadeOrNotOpened();
};
