#pragma once

#include "platform/Result.h"

#include <QStringList>
#include <QVariantList>

class Connexio;

// The contracts the contract window browses: those of the type list's
// choice ("Todos": every type but the pseudo-contract of generic actions) and
// of the year list's ("Todos": every year), by risk number and code.
//
// One statement whose choices are bound values, so that the window's row set
// is read again for another choice (RowSet::requery) instead of being
// replaced.
extern const QString ConsultaCapcaleres;

// The values of ConsultaCapcaleres for the lists' texts. A year that is no
// whole number (the year list with no choice) selects the contracts of year 0.
QVariantList ValorsFiltreContractes(const QString& tipus, const QString& any);

// The filter of the "Contractes" list for the lists' texts, its values bound:
// the type and the year chosen, or with both on "Todos" every contract but
// the pseudo-contract of generic actions.
struct FiltreLlista {
    QString sql;
    QVariantList valors;
};
FiltreLlista FiltreLlistaContractes(const QString& tipus, const QString& any);

// A choice of no contract, for the row set before the lists are read.
QVariantList ValorsCapContracte();

// The years that contracts have, oldest first, as the year list offers them
// after "Todos"; contracts without a year give none.
Result<QStringList> AnysContractes(Connexio& c);
