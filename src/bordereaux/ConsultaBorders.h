#pragma once

#include "platform/Result.h"
#include "db/Sentencia.h"
#include "foundation/FiltreSeleccio.h" // TotsElsAnys

#include <QStringList>
#include <QVariant>

class Connexio;
class Dialecte;

// Which bordereau headers the window browses: the year list and the "Ver"
// options.
struct VistaBorders {
    QString any;                   // a year; "" ("Todos") for every year
    bool nomesModificables = true; // "Modificables": only those still open to change
};

// The headers the window browses: every column of `Borders`, the year told by
// the first four characters of the code. No order is asked for.
Sentencia ConsultaBorders(const Dialecte& d, const VistaBorders& v);

// The conditions that the list "Border" appends to its statement, each
// beginning " And ": there the year is told by the bordereau's date.
Sentencia FiltreLlistaBorders(const Dialecte& d, const VistaBorders& v);

// The conditions of the bordereau search, for the list "Border": the dates,
// code, contract and company that the search dialog left in the selection
// state, then the window's own year and "Ver" choice, so that the list offers
// only bordereaux the window may hold. The company is the header's cedent or
// producer, or the reinsurer or providing intermediary of one of its lines,
// by `FiltreTipusCia`. Every value bound.
Sentencia FiltreCercaBorders(const Dialecte& d, const FiltreSeleccio& f, const VistaBorders& v);

// The years of the bordereaux' dates, oldest first, as the year list offers
// them after "Todos".
Result<QStringList> AnysBorders(Connexio& c);

// How many lines the bordereau holds.
Result<qint64> NombreLinies(Connexio& c, const QVariant& idBorder);
