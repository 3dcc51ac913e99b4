/*
 * Builds the SQL behind the accounts window without running it. VariantDe classifies the current
 * entry, and that variant then chooses the tables, columns, sums and sort order in ConsultaDesglos
 * and ConsultaSumes. Both take their lines from origen, so the grid and its totals cover the same
 * rows. The positions in OrdresApunts and OrdresDesglos must match those of OrdreApunts and
 * OrdreDesglos, since a sort is passed as an index.
 */
#include "ConsultesApunts.h"

#include "db/Dialecte.h"
#include "db/RowSet.h"

#include <algorithm>

namespace {

// The order clause of each entry of the entries' sort list; ties go by number.
const char* const OrdreApunts[] = {"NumApunt Desc", "DataApunt Desc, NumApunt Desc",
                                      "ImportApunt, NumApunt", "NomCia, NumApunt"};

// The net amount a standard settlement's line settles.
const QString NetLinia = QStringLiteral("MFD.Import-MFD.Retencio");

// The order column of each entry of the breakdown's sort list, by variant
// (Standard, CompteCorrent, SubAgent): a current-account settlement has no
// amount to sort by, and a sub-agent's lines no kind of company.
const char* const OrdreDesglos[3][6] = {
    {"MED.Codi", "MED.idMED", "MFD.TipusCia", "MFD.CodiCia", "MFD.Import-MFD.Retencio",
     "MFD.Corretatge"},
    {"MED.Codi", "MED.idMED", "MFD.TipusCia", "MFD.CodiCia", "MED.Codi", "MFD.Corretatge"},
    {"MED.Codi", "MED.idMED", "MED.Codi", "MFS.CodiSubAgent", "MFS.Comissio", "MFS.ImportIRPF"},
};

int entre(int i, int n)
{
    // Keeps a sort index inside its table: with n = 4, -1 gives 0 and 7 gives 3.
    return std::clamp(i, 0, n - 1);
}

bool deSubAgent(VariantDesglos v)
{
    return v == VariantDesglos::SubAgent;
}

// The lines of the entry joined to their breakdown rows.
QString origen(VariantDesglos v)
{
    // The alias chosen here, MFS or MFD, is the one that columnes, sumes and OrdreDesglos write
    // into their expressions, so they change together. The two placeholders take the account first
    // and the entry number second.
    const QString linies = deSubAgent(v) ? "MovimentsFinancersDetallSubAgent" : "MovimentsFinancersDetall";
    const QString alies = deSubAgent(v) ? "MFS" : "MFD";
    return " From " + linies + " " + alies + " Inner Join MovimentsEconomicsDesglos MED On " +
           alies + ".idMED = MED.idMED Where " + alies + ".CodiBanc = ? And " + alies +
           ".NumApunt = ?";
}

QString columnes(const Dialecte& d, VariantDesglos v)
{
    // The variants return the same six column names in the same order, so the grid can read them
    // alike; where a variant has no value of its own, a constant fills the column.
    switch (v) {
    case VariantDesglos::SubAgent:
        return "MED.Codi, MED.idMED, 'S' AS TipusCia, MFS.CodiSubAgent AS CodiCia, "
               "MFS.Comissio AS Suma, MFS.ImportIRPF AS Columna5";
    case VariantDesglos::Standard:
        return "MED.Codi, MED.idMED, MFD.TipusCia, MFD.CodiCia, " + d.ArrodoneixImport(NetLinia) +
               " AS Suma, MFD.Corretatge AS Columna5";
    default:
        return "MED.Codi, MED.idMED, MFD.TipusCia, MFD.CodiCia, 0 AS Suma, "
               "MFD.Corretatge AS Columna5";
    }
}

QString suma(const Dialecte& d, const QString& expr)
{
    // SQL's sum over no rows is Null; COALESCE turns it into the zero an entry without lines must
    // show.
    return "COALESCE(" + d.SumaImports(expr) + ", 0)";
}

QString sumes(const Dialecte& d, VariantDesglos v)
{
    switch (v) {
    case VariantDesglos::SubAgent:
        return suma(d, "MFS.Comissio") + " AS SumaImport, " + suma(d, "MFS.ImportIRPF") +
               " AS SumaCorret";
    case VariantDesglos::Standard:
        return suma(d, NetLinia) + " AS SumaImport, " + suma(d, "MFD.Corretatge") +
               " AS SumaCorret";
    default:
        return "0 AS SumaImport, " + suma(d, "MFD.Corretatge") + " AS SumaCorret";
    }
}

} // namespace

const QStringList& OrdresApunts()
{
    static const QStringList ordres{"Nº", "Fecha", "Importe", "Compañía"};
    return ordres;
}

Sentencia ConsultaApunts(qint64 codiBanc, int ordre)
{
    // A placeholder cannot stand for a sort column, so the order is joined as text, taken from the
    // fixed table; the account code is bound.
    return {"Select * From MovimentsFinancers Where Finalitzat<>0 And CodiBanc = ? Order By " +
                QString::fromLatin1(OrdreApunts[entre(ordre, 4)]),
            {codiBanc}};
}

VariantDesglos VariantDe(const RowSet& moviments)
{
    if (!moviments.teFila()) return VariantDesglos::Cap;
    // The kind of company is tested before the settlement type, so an "S" entry is SubAgent
    // whatever its TipusLiquidacio. For the rest, a Null type converts to 0 and reads as Standard.
    if (moviments.valor("TipusCia").toString() == QLatin1String("S"))
        return VariantDesglos::SubAgent;
    return moviments.valor("TipusLiquidacio").toInt() == 0 ? VariantDesglos::Standard
                                                           : VariantDesglos::CompteCorrent;
}

const QStringList& OrdresDesglos()
{
    static const QStringList ordres{"Contrato", "Nº Gral.", "T.", "Compañía", "Importe", "Corretaje"};
    return ordres;
}

QString TitolColumna5(VariantDesglos v)
{
    return deSubAgent(v) ? QStringLiteral("IRPF") : QStringLiteral("Corretaje");
}

// Without an entry, the statement of a current-account settlement that
// finds no line.
Sentencia ConsultaDesglos(const Dialecte& d, VariantDesglos v, const QVariant& codiBanc,
                          const QVariant& numApunt, int ordre)
{
    if (v == VariantDesglos::Cap)
        return {"Select " + columnes(d, VariantDesglos::CompteCorrent) +
                    origen(VariantDesglos::CompteCorrent),
                {-1, -1}};
    // Cap, value 0, has already returned, hence the minus one: Standard (1) reads row 0 and
    // SubAgent (3) row 2. Inserting or reordering a variant means moving the rows of OrdreDesglos
    // too.
    const QString columna = QString::fromLatin1(OrdreDesglos[int(v) - 1][entre(ordre, 6)]);
    return {"Select " + columnes(d, v) + origen(v) + " Order By " + columna + ", MED.idMED",
            {codiBanc, numApunt}};
}

Sentencia ConsultaSumes(const Dialecte& d, VariantDesglos v, const QVariant& codiBanc,
                        const QVariant& numApunt)
{
    // One row of zeros under the usual column names, with nothing to bind because it has no
    // placeholders.
    if (v == VariantDesglos::Cap) return {"Select 0 AS SumaImport, 0 AS SumaCorret", {}};
    return {"Select " + sumes(d, v) + origen(v), {codiBanc, numApunt}};
}
