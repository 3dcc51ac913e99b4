#pragma once

#include "platform/Result.h"

#include <QString>
#include <QVariant>
#include <optional>

class Connexio;

// A saved layout of the worksheets a cedent sends: a row of
// ImportacioExcelDefinicio. It says in which column each imported value
// stands (columns from 1, A being 1; 0 for a value not imported) and which
// fixed values every imported movement takes. The defaults are those a new
// definition starts with.
struct DefinicioExcel {
    int Codi = 0;
    QString Descripcio;
    int Tipus = 0; // 0 movements, the only kind there is
    int FilaInicialDades = 2;
    int ColumnaDataInicial = 1; // its empty cell also ends the data
    int ColumnaDataFinal = 1;
    int ColumnaFormaPagament = 1;
    int ColumnaImportTotal = 1;
    int ColumnaSumaAssegurada = 1;
    int ColumnaImportCarrecContracte = 1;
    int ColumnaReferencia = 1;
    int ColumnaConcepteCostos = 1; // may be 0
    int ColumnaObservacions = 1;   // may be 0
    int TipusMoviment = 1;         // the numeric value of the type's CodiTipus
    bool CalFerSuplements = false;
    bool SumaAsseguradaSuma = false;
    bool ImportTotalSuma = false;
    int TipusLiquidacio = 0; // 0 "1- Standard", 1 "2- C.C.Ced.", 2 "3- C.C.Reaseg."

    bool operator==(const DefinicioExcel&) const = default;
};

// The last column a definition can name: ZZ.
constexpr int DarreraColumnaExcel = 702;

// A column's letters, "A" for 1 to "ZZ" for 702; empty for 0, Null, or a
// number without a letter form.
QString LletresColumna(const QVariant& columna);
// The column that one or two letters name, case and blanks around them
// ignored ("aa" and " AA " are 27); 0 for anything else (nothing, a digit,
// three letters).
int NumeroColumna(const QString& lletres);

// Whether the import can use the definition: refused (Failure::refusos) on
// the first row below 1 or the first column outside what it can read.
Result<> ComprovaDefinicioExcel(const DefinicioExcel& d);

// The definition of that key; nullopt when there is none.
Result<std::optional<DefinicioExcel>> LlegeixDefinicioExcel(Connexio& c, int codi);
// Saves a new definition under the highest key plus 1 (1 for the first), or
// rewrites the one of d.Codi; returns the key it is saved under.
Result<int> DesaDefinicioExcel(Connexio& c, const DefinicioExcel& d, bool nova);
Result<> EsborraDefinicioExcel(Connexio& c, int codi);
