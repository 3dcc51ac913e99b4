#pragma once

#include "platform/Result.h"
#include "platform/Notices.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Dialecte;
class RowSet;
class Sessio;
class XlsxSheet;

// The listing of movement breakdown rows in a workbook: one row per breakdown
// row, 32 columns with the settlement status towards both sides and the
// amounts of the side asked for, signed by the direction of the money: + where
// the office collects, - where it pays.

// The 32 column headers of row 1, in their order.
QStringList CapcaleresMoviments();

// The listing's query, without filters: the movements (MEC), their breakdown
// (MED) and contract headers (Cap) joined in a WHERE clause that the caller
// continues with " And ...".
QString ConsultaExportacioMoviments(const Dialecte& d);

// Writes the headers in row 1 and the query's rows from row 2, in the order
// returned, for the cedent side (`costatCedent`) or the reinsurer side. Returns
// the number of rows written; an amount that cannot be read stops it, and
// the workbook is not to be kept.
Result<int> EscriuMoviments(const RowSet& moviments, bool costatCedent, const QDate& avui,
                            XlsxSheet& full);

// What an export made: the workbook's path, and what the user is told of it
// in order: how it ended, naming the path, then a failure to open it.
struct ExportacioFeta {
    QString cami;
    Notices avisos;
};

// Runs the query (values bound), writes a new workbook into the documents
// folder and opens it for the user. Refused when the query cannot run, an
// amount cannot be read or the workbook cannot be saved. An empty result still
// makes the workbook, with its headers only, and its notice is an error.
Result<ExportacioFeta> ExportaMovimentsLlibre(Sessio& s, const QString& sql,
                                              const QVariantList& valors, bool costatCedent);
