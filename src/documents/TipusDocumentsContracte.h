#pragma once

#include "documents/DocumentsContracte.h"
#include "foundation/Sessio.h"

#include <QStringList>
#include <array>

// The kinds of a contract's documents that the contract documents window
// makes, views and prints.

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

// Runs the kind's generator for the contract; nothing for a kind without one.
// Sums beyond what an amount holds end the run as its failure.
DocumentsFets GeneraDocumentsContracte(const TipusDocumentContracte& tipus, Sessio& s,
                                       const ContracteDocuments& contracte);

// The documents of the kind already made for the contract (.docx, and .doc
// from before the program made .docx), in name order; the kinds of many
// documents per contract find them all.
QStringList DocumentsContracte(const DadesConfiguracio& config, const ContracteDocuments& contracte,
                               const TipusDocumentContracte& tipus);
