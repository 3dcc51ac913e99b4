#pragma once

#include "bordereaux/CapcaBorder.h"
#include "foundation/Companyies.h"
#include "foundation/Sessio.h"
#include "platform/Notices.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <variant>

// The documents of a bordereau and of its sisters (same cedent, producer and
// date): the kinds the bordereau documents window makes, views and prints,
// and what each kind's generator is handed.

// The bordereau shown in the bordereau window, as it opens the documents
// window: its stored header, and its code, date and kind as it shows them.
using BorderActual = OberturaImpressioBorder;

// The year level of the bordereau's document folders: the year its code
// begins with, whatever its date.
int AnyDocumentsBorder(const BorderActual& b);

// What became of one document of a generation: written, left alone because
// it existed, or not made and why. A generation that failed before its first
// document is one failed entry without a file.
struct DocumentGenerat {
    enum class Estat { Escrit, Omes, Fallit };
    QString fitxer;
    Estat estat = Estat::Fallit;
    QString motiu;
};
using DocumentsGenerats = QList<DocumentGenerat>;

// Makes the documents of one kind for the bordereau and its sisters, from
// the database as it stands. What the user is to hear along the way ("El
// documento ya existe") goes into `avisos`, in order; it shows nothing.
using GeneradorBorder = DocumentsGenerats (*)(Sessio& s, const BorderActual& border,
                                              Notices& avisos);
// One that may have to ask the user before it goes on (replace a workbook
// that exists?), through `pregunta`.
using GeneradorBorderPregunta = DocumentsGenerats (*)(Sessio& s, const BorderActual& border,
                                                      const Asks& pregunta, Notices& avisos);

// The parts of a kind's file names after the cedent's short name.
enum class CodiDocumentBorder {
    PartsTipusRam, // ".*.<type>.<branch>.<date>": one document per party
    TipusRam,      // ".<type>.<branch>.<date>": the cedent's own
    Data,          // ".*.<date>": every party, type and branch of the date
};

// One kind of bordereau document.
struct TipusDocumentBorder {
    const char* titol;                   // its option's caption
    const char* nom;                     // the start of its files' names; none: never stored
    QString DadesConfiguracio::*carpeta; // the folder setting it is filed under
    bool llibre;                         // a workbook (.xlsx, .xls), else a text (.docx, .doc)
    CodiDocumentBorder codi;
    bool nomesFinalitzat;                // offered once the bordereau is finalised
    bool escriuDades;                    // its generator writes to the database
    std::variant<std::nullptr_t, GeneradorBorder, GeneradorBorderPregunta>
        genera;                          // none while it has no generator
};

// Whether the kind has a generator yet.
bool TeGenerador(const TipusDocumentBorder& tipus);
// Runs the kind's generator, handing the question to one that asks; nothing
// for a kind without one.
DocumentsGenerats GeneraDocumentsBorder(const TipusDocumentBorder& tipus, Sessio& s,
                                        const BorderActual& border, const Asks& pregunta,
                                        Notices& avisos);

// The eight kinds, by the index of their option.
using TipusDocumentsBorder = std::array<TipusDocumentBorder, 8>;
const TipusDocumentsBorder& TipusDocumentsBordereaux();

// The option a bordereau's kind letter chooses: premiums, claims, else reserves.
int OpcioTipusBorder(const QString& tipusBorder);

// The documents of the kind already made for the bordereau, of any party and
// producer, in name order; a failure when the cedent's name cannot be read.
Result<QStringList> DocumentsBorder(Sessio& s, const BorderActual& border,
                                    const TipusDocumentBorder& tipus);

// The short names a run of documents names its parties by (NomBreuFitxer).
// Two companies may share one, and the second's document would then take
// the first's place, or be taken for it: the first party keeps the short
// name, another named the same for the same kind of document takes its code
// after it ("SURRE-00006").
class NomsPartsBorder {
public:
    explicit NomsPartsBorder(NomsCompanyies& noms)
        : noms_(noms)
    {
    }
    Result<QString> nom(const QString& plantilla, const QString& part);

private:
    NomsCompanyies& noms_;
    QHash<QString, QString> parts_; // the kind and short name: the party that took it
};

// Whether a stored document is a text (for the word processor) rather than
// a workbook.
bool EsDocumentText(const QString& cami);
