#pragma once

#include "documents/DocumentsContracte.h"
#include "platform/office/MergeData.h"

#include <QDate>

class Connexio;

// The cover note of a contract: to its producer when it has one, else to
// its cedent, the order and one record per placement line (in key order)
// with the company's short name, its share and the observations gathered
// as the lines come; and a pie chart of the placement, each slice bearing
// the company's logo.

// The records, dated `avui`; one without line values when the contract has
// no placement line. Fails for a contract that is no longer there.
Result<MergeData> DadesCoverNote(Connexio& c, const QString& codiContracte, const QDate& avui);

// Writes the contract's placement into the chart of a merged cover note:
// the lines by share, largest first, into the sheet "Dades" of the
// workbook behind it and the chart's series, each slice without colour or
// pattern and with the company's logo when its file is there. Without
// lines the chart stays as it is. The failure says at which step it
// stopped: "Traza: " and the step's number, a blank and the reason.
Result<> OmpleGraficCoverNote(Connexio& c, const QString& codiContracte, const QString& document);

// Makes the cover note, "CoverNote" under its folder, with its chart; an
// existing one is left alone, with "El documento ya existe"; a chart that
// could not be filled leaves no document, and the user is told why.
DocumentsFets GeneraCoverNote(Sessio& s, const ContracteDocuments& contracte);
