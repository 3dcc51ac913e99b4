#pragma once

#include "db/Motor.h"

#include <QString>

struct Columna;
struct DetallColumna;

// How a live column stands against the template's on the live engine.
// PostgreSQL compares the type (a live timestamp holds a template date, so no
// time is dropped), the length of texts (a long text holds a memo) and
// nullability; SQLite, which keeps no lengths, the type's class and nullability.
struct Veredicte {
    bool tipus = false; // the type differs
    bool mida = false;  // the text's length differs
    bool nul = false;   // whether it may hold Null differs

    bool igual() const { return !tipus && !mida && !nul; }
    bool nomesNul() const { return nul && !tipus && !mida; }
};

Veredicte ComparaColumna(const Columna& plantilla, const Columna& viva, const DetallColumna& detall,
                         Motor motor);

// SQLite's class of a declared type: INTEGER, TEXT, BLOB, REAL or NUMERIC.
QString AfinitatSQLite(const QString& tipus);

// A column as the list of refused changes shows it: its quoted name, its type
// on the engine and, for a text, its length.
QString DefinicioCamp(const QString& nom, const QString& tipus, int mida, Motor motor);
