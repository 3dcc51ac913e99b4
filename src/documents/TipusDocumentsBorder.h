#pragma once

#include "documents/DocumentsBorder.h"
#include "foundation/Sessio.h"

#include <QStringList>
#include <array>
#include <variant>

// The kinds of a bordereau's documents that the bordereau documents window
// makes, views and prints.

// The parts of a kind's file names after the cedent's name
// (NomsCompanyies::nomFitxer).
enum class CodiDocumentBorder {
    PartsTipusRam, // ".*.<type>.<branch>.<date>": one document per party
    TipusRam,      // ".<type>.<branch>.<date>": the cedent's own
    Data,          // ".*.<date>": every party, type and branch of the date
};

// One kind of bordereau document.
struct TipusDocumentBorder {
    const char* titol;                   // its option's caption
    const char* nom;                     // the start of its files' names; none: never found again
    QString DadesConfiguracio::*carpeta; // the folder setting it is filed under
    bool llibre;                         // a workbook (.xlsx, .xls), else a text (.docx, .doc)
    CodiDocumentBorder codi;
    bool nomesFinalitzat; // offered once the bordereau is finalised
    bool escriuDades;     // its generator writes to the database
    std::variant<std::nullptr_t, GeneradorBorder, GeneradorBorderPregunta>
        genera; // none while it has no generator
};

// Whether the kind has a generator yet.
bool TeGenerador(const TipusDocumentBorder& tipus);
// Runs the kind's generator, handing the question to one that asks; nothing
// for a kind without one. Sums beyond what an amount holds end the run as
// its failure.
DocumentsFets GeneraDocumentsBorder(const TipusDocumentBorder& tipus, Sessio& s,
                                    const BorderActual& border, const Asks& pregunta);

// The eight kinds, by the index of their option.
using TipusDocumentsBorder = std::array<TipusDocumentBorder, 8>;
const TipusDocumentsBorder& TipusDocumentsBordereaux();

// The option a bordereau's kind letter chooses: premiums, claims, else reserves.
int OpcioTipusBorder(const QString& tipusBorder);

// The documents of the kind already made for the bordereau, of any party and
// producer, in name order; a failure when the cedent's name cannot be read.
Result<QStringList> DocumentsBorder(Sessio& s, const BorderActual& border,
                                    const TipusDocumentBorder& tipus);
