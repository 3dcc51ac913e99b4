#pragma once

#include "documents/DocumentsBorder.h"
#include "documents/TiradesBorder.h"
#include "foundation/Sessio.h"

#include <QList>

class XlsxSheet;

// How one kind of bordereau workbook is laid out: where its blocks of lines
// start in the template, which block and group a line belongs to (the
// contract code shows on the first line of a contract within its group) and
// how a line is written.
struct FormaLlibreBorder {
    const char* tipusBorder;             // the kind of lines it lists
    const char* nom;                     // its template's and its files' name
    QString DadesConfiguracio::*carpeta; // the folder setting its files go under
    int filaData;            // the row of the date at its foot, in column B
    QList<int> filesBlocs;   // the template's first row of each block
    int (*bloc)(const LiniaLlibreBorder&);
    int (*grup)(const LiniaLlibreBorder&);
    void (*escriuLinia)(XlsxSheet& full, int fila, const LiniaLlibreBorder& l);
};

// The workbooks of the kind for the bordereau and its sisters, one per run,
// each from the kind's template, never over an existing one: the first
// found ends the generation with "El documento ya existe", as a missing
// template does, told once.
DocumentsFets GeneraLlibresBorder(Sessio& s, const BorderActual& border,
                                  const FormaLlibreBorder& forma);

// Helpers for the kinds' line writers.
// A date as the text "dd/mm/yyyy"; nothing for none.
QVariant DataLlibre(const QVariant& data);
