#pragma once

#include "documents/DocumentsContracte.h"
#include "platform/office/MergeData.h"

#include <QDate>
#include <QList>

class Connexio;

// The supplements of a contract: one document per movement flagged as
// needing them (CalFerSuplements), a debit note when its money flows from
// the cedent to the reinsurers (CanviSigne 0), a credit note the other way,
// with one record per breakdown row of the movement; and, whatever the sign,
// the reinsurers' endorsement of each, one record per breakdown row with its
// placement line. A movement whose document exists already is skipped
// without a word, so a run makes exactly the documents still missing; the
// flag stays set. A missing template makes none and is told once.

// One movement's records and its number.
struct SuplementMoviment {
    int NumMoviment = 0;
    MergeData dades;
};

// The flagged movements of the kind, by number, each with its rows in the
// order of their key; dated `avui`. Fails for a contract that is no longer
// there.
Result<QList<SuplementMoviment>> DadesSuplements(Connexio& c, const QString& codiContracte,
                                                 const QDate& avui, bool debit);

// The endorsement's records: the rows without a placement line left out, no
// addressee.
Result<QList<SuplementMoviment>> DadesRIEndorsement(Connexio& c, const QString& codiContracte,
                                                    const QDate& avui);

// "DebitNoteSupl" and "CreditNoteSupl" under the debit notes' folder, named
// by the contract's document code, "." and the movement's number in four
// digits.
DocumentsFets GeneraDebitNoteSupl(Sessio& s, const ContracteDocuments& contracte);
DocumentsFets GeneraCreditNoteSupl(Sessio& s, const ContracteDocuments& contracte);
// "RIEndorsement" under the cover notes' folder, named alike.
DocumentsFets GeneraRIEndorsement(Sessio& s, const ContracteDocuments& contracte);
