#pragma once

#include "db/Sentencia.h"

#include <QStringList>
#include <QVariant>

class Dialecte;
class RowSet;

// What the accounts window lists: the finalised entries of an account (its
// company and sub-agent settlements alike) and, for one entry, the movement
// lines it settled (its breakdown) with their two sums.

// An entry of a financial account, by its key.
struct ClauApunt {
    qint64 CodiBanc = 0;
    qint64 NumApunt = 0;
};

// The entries' sort list: "Nº", "Fecha", "Importe", "Compañía".
const QStringList& OrdresApunts();
// The finalised entries of the account in the order of that entry of the
// sort list, numbers and dates newest first.
Sentencia ConsultaApunts(qint64 codiBanc, int ordre);

// How an entry's breakdown is read, by the kind of entry.
enum class VariantDesglos {
    Cap,           // no entry: no line, and both sums zero
    Standard,      // a company settlement of type 0: net amount and corretatge
    CompteCorrent, // a current-account settlement (types 1 and 2): corretatge only
    SubAgent,      // a sub-agent settlement: commission and income tax withheld
};

// The variant of the entry `moviments` stands on; Cap when it stands on none.
VariantDesglos VariantDe(const RowSet& moviments);

// The breakdown's sort list: "Contrato", "Nº Gral.", "T.", "Compañía",
// "Importe", "Corretaje".
const QStringList& OrdresDesglos();
// The caption of the breakdown's last amount column.
QString TitolColumna5(VariantDesglos v);

// The entry's lines as the grid shows them (Codi, idMED, TipusCia, CodiCia,
// Suma, Columna5), in the order of that entry of the sort list.
Sentencia ConsultaDesglos(const Dialecte& d, VariantDesglos v, const QVariant& codiBanc,
                          const QVariant& numApunt, int ordre);
// One row of the two sums of the same lines, SumaImport and SumaCorret; zero
// when there are none.
Sentencia ConsultaSumes(const Dialecte& d, VariantDesglos v, const QVariant& codiBanc,
                        const QVariant& numApunt);
