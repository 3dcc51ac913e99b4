#pragma once

#include "platform/Result.h"
#include "foundation/Sessio.h"
#include "platform/Notices.h"

#include <QString>
#include <QStringList>
#include <array>

// The documents of one contract: the kinds the contract documents window
// makes, views and prints, and what each kind's generator is handed.

// The contract whose documents are made, as its window holds it.
struct ContracteDocuments {
    QString CodiContracte;
    // The contract's year: the year level of the document folders.
    int CodiAny = 0;
};

// Makes the documents of one kind for the contract, from the database as it
// stands, and files them under the contract's document code. What it tells
// the user along the way (an existing document, a merge that failed) is
// added to `avisos` in order; a failure of its own (the database, a contract
// deleted meanwhile) ends it and comes back. It shows nothing and opens no
// document it has closed.
using GeneradorDocuments = Result<> (*)(Sessio& s, const ContracteDocuments& contracte,
                                        Notices& avisos);

// One kind of contract document.
struct TipusDocumentContracte {
    const char* titol;                   // its option's caption
    const char* nom;                     // its template and the start of its files' names
    QString DadesConfiguracio::*carpeta; // the folder setting it is filed under
    const char* sufix;                   // what follows the document code in its files' names
    GeneradorDocuments genera;           // none while it has no generator
};

// The ten kinds, by the index of their option.
using TipusDocuments = std::array<TipusDocumentContracte, 10>;
const TipusDocuments& TipusDocumentsContracte();

// The documents of the kind already made for the contract (.docx, and .doc
// from before the program made .docx), in name order; the kinds of many
// documents per contract find them all.
QStringList DocumentsContracte(const DadesConfiguracio& config,
                               const ContracteDocuments& contracte,
                               const TipusDocumentContracte& tipus);

// The failure of a generator whose contract is no longer in the database.
Failure ContracteInexistent(const QString& codiContracte);
