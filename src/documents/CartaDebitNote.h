#pragma once

#include "documents/DocumentsContracte.h"
#include "platform/office/MergeData.h"

#include <QDate>

class Connexio;

// The covering letter of a contract's debit note, to its producer when it
// has one, else to its cedent: one record of the date, the contract's code
// and the addressee.

// The record, dated `avui`. Fails for a contract that is no longer there.
Result<MergeData> DadesCartaDebitNote(Connexio& c, const QString& codiContracte, const QDate& avui);

// Makes the letter, "CartaDebitNote" under its folder; an existing one is
// left alone, with "El documento ya existe".
DocumentsFets GeneraCartaDebitNote(Sessio& s, const ContracteDocuments& contracte);
