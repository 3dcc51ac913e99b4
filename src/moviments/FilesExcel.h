#pragma once

#include "DefinicioExcel.h"
#include "db/Import.h"
#include "platform/Result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class SheetRowCursor;

// A worksheet row as a movement takes it, read and checked before anything
// is written.
struct FilaExcel {
    int fila = 0; // the worksheet's row number
    QDate DataInicial;
    QDate DataFinal;    // invalid for an empty cell
    Import ImportTotal; // with the cell's sign, which gives the direction
    Import SumaAssegurada;
    Import ImportCarrecContracte;
    QString FormaPagament; // one of the editor's words
    QString Referencia;
    // Only when the definition names their column.
    std::optional<QString> ConcepteCostos, Observacions;
};

// The rows the definition lays out, from its first row down to the first
// whose start-date cell is empty; rows below it are not read. An empty amount
// cell counts 0. The first cell its column cannot hold (a start date that is
// no date, an amount that is no number, a text too long for its field) fails
// the whole read with a message naming its row and column, as does a file
// that cannot be read to that point.
Result<QList<FilaExcel>> LlegeixFilesExcel(SheetRowCursor& full, const DefinicioExcel& d);

// The payment frequency a cell names, by word or initial in any case:
// "m", "Mensual" and "MENSUAL" are "Mensual"; anything else "Anual".
QString FormaPagamentExcel(const QVariant& cella);
