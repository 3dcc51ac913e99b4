/*
 * Declares the Qt Test cases for a bordereau's covering letters; the _data slots supply rows to
 * their namesakes.
 */
#pragma once
#include <QObject>

class CartaEnviamentTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oneLetterPerParty_data();
    void oneLetterPerParty();
    void quarterOfTheDateYearOfTheCode_data();
    void quarterOfTheDateYearOfTheCode();
    void writtenIntoTheDocumentsFolderAndOpened();
    void nothingMadeOrNotOpened();
};
