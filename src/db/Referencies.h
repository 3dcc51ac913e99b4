#pragma once

#include "platform/Result.h"

#include <QString>
#include <QVariant>
#include <functional>

class Connexio;

// Rows that refer to others through the foreign keys of the program's
// structure.

// Whether the engine refused a delete because rows of another table still
// refer to the row: SQLite's foreign-key code, PostgreSQL's
// foreign_key_violation.
bool FilaReferida(const Failure& f);

// What the user is told of a row that rows of `taula` still use.
QString MissatgeUs(const QString& taula);

// The first table whose rows refer to the row of `taula` whose columns
// `valor` gives; empty when none does (or none of its keys can be read).
using ValorColumna = std::function<QVariant(const QString& columna)>;
Result<QString> TaulaQueRefereix(Connexio& c, const QString& taula, const ValorColumna& valor);
