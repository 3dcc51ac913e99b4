#pragma once

#include "foundation/DocumentsFets.h"

#include <QString>

class Sessio;

// What the generators of a contract's documents are handed, and what they
// hand back.

// The contract whose documents are made, as its window holds it.
struct ContracteDocuments {
    QString CodiContracte;
    // The contract's year: the year level of the document folders.
    int CodiAny = 0;
};

// Makes the documents of one kind for the contract, from the database as it
// stands, and files them under the contract's document code: each document
// written, left alone or failed, and what the user is to hear along the way;
// a failure of its own (the database, a contract deleted meanwhile) ends it
// as a failed entry without a file. It shows nothing and opens no document
// it has closed.
using GeneradorDocuments = DocumentsFets (*)(Sessio& s, const ContracteDocuments& contracte);

// The failure of a generator whose contract is no longer in the database.
Failure ContracteInexistent(const QString& codiContracte);
