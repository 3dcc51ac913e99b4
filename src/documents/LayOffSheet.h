#pragma once

#include "documents/DocumentsContracte.h"
#include "platform/office/MergeData.h"

#include <QDate>

class Connexio;

// The lay-off sheet of a contract: how it was placed. The contract's terms
// in every record, one record per placement line (in key order) with the
// company, its country, commission, reference and share, and the lines'
// observations gathered as they come, all of them on the last record.

// The records, dated `avui`; one without line values when the contract has
// no placement line. Fails for a contract that is no longer there.
Result<MergeData> DadesLayOffSheet(Connexio& c, const QString& codiContracte, const QDate& avui);

// Makes the lay-off sheet, "LayOffSheet" under its folder; an existing one
// is left alone, with "El documento ya existe".
DocumentsFets GeneraLayOffSheet(Sessio& s, const ContracteDocuments& contracte);
