#pragma once

#include "db/Esquema.h"
#include "db/RowSet.h"

#include <QString>

// One step of the search window, apart from the window.
enum class PasCerca { Primer, Anterior, Seguent, Darrer };
enum class ResultatCerca {
    Trobat,
    SenseCoincidencia, // "No se encontró ninguna coincidencia"
    SenseMes,          // "Ya no hay más registros"
    NomesTotElCamp,    // a part of a numeric field was asked for
    SenseText,         // nothing typed: nothing done
};

// Dates, numbers and flags are searched as whole fields only.
bool CampNumeric(TipusCamp tipus);

// Moves `rs` onto the next match of `text` in `camp` in the direction of the
// step, in the row set's current order. The typed text is matched as it
// stands (quotes, "*" and "?" are plain characters); a numeric field is
// matched by the value the text reads as. When nothing matches the row set
// goes back to the row it stood on.
ResultatCerca CercaRegistre(RowSet& rs, const QString& camp, const QString& text,
                            RowSet::Coincidencia mode, PasCerca pas);

// What the window tells the user; empty when nothing.
QString MissatgeCerca(ResultatCerca r);
