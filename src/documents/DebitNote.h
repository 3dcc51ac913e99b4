#pragma once

#include "documents/DocumentsContracte.h"
#include "platform/office/MergeData.h"

#include <QDate>

class Connexio;

// The debit note of a contract: what each reinsurer owes on it, to the
// producer when the contract has one, else to the cedent. One record per
// placement line (in key order), the contract's terms and the addressee the
// same in each; the template lists the lines in its "Registres" rows.

// The records, dated `avui`; one without line values when the contract has
// no placement line. Fails for a contract that is no longer there.
Result<MergeData> DadesDebitNote(Connexio& c, const QString& codiContracte, const QDate& avui);

// Makes the debit note, "DebitNote" under the debit notes' folder; an
// existing one is left alone, with "El documento ya existe".
DocumentsFets GeneraDebitNote(Sessio& s, const ContracteDocuments& contracte);
