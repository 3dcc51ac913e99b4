/*
 * Ties each kind of contract document to its folder setting, file name pattern and generator in
 * one fixed table, and works on a row of that table. The caller picks a row by its option's index
 * and hands it to the other two functions: one runs its generator, the other looks for the files
 * made earlier. Neither looks at which kind it got, so a kind differs from the rest by its row
 * alone.
 */
#include "documents/TipusDocumentsContracte.h"

#include "documents/CartaDebitNote.h"
#include "documents/CartesSinistre.h"
#include "documents/CoverNote.h"
#include "documents/DebitNote.h"
#include "documents/LayOffSheet.h"
#include "documents/Suplements.h"
#include "foundation/Documents.h"
#include "foundation/TipusContractes.h"

const TipusDocuments& TipusDocumentsContracte()
{
    using D = DadesConfiguracio;
    // A row's position is its option's index, and frmImpressions picks rows by number (8, the
    // reserve letter, is shown right after 4), so moving a row changes what an option makes. Being
    // static, the table outlives the windows that keep a reference to it.
    static const TipusDocuments tipus = {{
        {"Lay-Off Sheet", "LayOffSheet", &D::DocLayOffSheet, "", GeneraLayOffSheet},
        {"Debit Note", "DebitNote", &D::DocDocDebitNote, "", GeneraDebitNote},
        {"Cover Note", "CoverNote", &D::DocCoverNote, "", GeneraCoverNote},
        {"Carta de acompañamiento de la Debit Note", "CartaDebitNote", &D::DocCartaDebitNote, "",
         GeneraCartaDebitNote},
        {"Aviso de siniestro", "CartaAvisoSiniestro", &D::DocAvisSinistre, ".*.*",
         GeneraCartaAvisoSiniestro},
        {"Reclamación de siniestro al contado", "CartaSiniestroContado", &D::DocSinistreComptat,
         ".*.*", GeneraCartaSiniestroContado},
        {"Debit Note Supplement", "DebitNoteSupl", &D::DocDocDebitNote, ".*", GeneraDebitNoteSupl},
        {"RI Endorsement", "RIEndorsement", &D::DocCoverNote, ".*", GeneraRIEndorsement},
        {"Reserva de siniestro", "CartaAvisoReserva", &D::DocAvisSinistre, ".*.*",
         GeneraCartaAvisoReserva},
        {"Credit Note Supplement", "CreditNoteSupl", &D::DocDocDebitNote, ".*",
         GeneraCreditNoteSupl},
    }};
    return tipus;
}

DocumentsFets GeneraDocumentsContracte(const TipusDocumentContracte& tipus, Sessio& s,
                                       const ContracteDocuments& contracte)
{
    if (!tipus.genera) return {};
    return CalculaDocuments([&] { return tipus.genera(s, contracte); });
}

QStringList DocumentsContracte(const DadesConfiguracio& config, const ContracteDocuments& contracte,
                               const TipusDocumentContracte& tipus)
{
    // The suffix widens the search: ".*.*" after the document code finds the claim letters, while
    // an empty one leaves the code alone.
    const QString codi = CodiDocumentContracte(contracte.CodiContracte) + tipus.sufix;
    return CercaDocuments(config, codi, tipus.nom, config.*tipus.carpeta, contracte.CodiAny,
                          {".docx", ".doc"});
}
