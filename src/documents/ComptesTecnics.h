#pragma once

#include "platform/Result.h"
#include "documents/DocumentsBorder.h"
#include "platform/office/MergeData.h"

#include <QDate>
#include <QList>
#include <QString>

class Connexio;

// The technical accounts of a bordereau date: for each reinsurer its
// premiums, the commissions on them, its claims and reserves and the
// balance, over the lines of every kind of the bordereau and its sisters of
// its type and branch. A reinsurer placed directly, or an intermediary's
// lines without a reinsurer, make one "CuentasTecnicas" of one record; the
// reinsurers placed through an intermediary make its "CuentasTecnica2", a
// record each, the last marked "Darrer".

// One account to merge: its template, its name code and its records.
struct CompteTecnic {
    QString plantilla;
    QString codi;
    MergeData dades;
};

// The accounts in the lines' order, dated `avui`. The cedent and the party
// are named by NomsCompanyies::nomFitxer.
Result<QList<CompteTecnic>> ComptesTecnicsBorder(Connexio& c, const BorderActual& border,
                                                 const QDate& avui);

// Merges each account under the technical accounts' folder, never over an
// existing one ("El documento ya existe"); a failed one is listed and the
// next follows. A missing template ends the run, told once.
DocumentsFets GeneraCuentasTecnicas(Sessio& s, const BorderActual& border);
