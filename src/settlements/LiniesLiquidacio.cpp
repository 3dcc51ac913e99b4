/*
 * Describes the lines of a company settlement entry: their grid columns, their sort orders, the
 * statement that reads them and the balances worked out from their received amounts. One table of
 * four concepts feeds the amount columns, the sort expressions and the computed net amounts, so
 * its order fixes the positions used elsewhere here. The fixed sort entries and the 16 amounts
 * after them share one numbering, which the captions and the ORDER BY clause must both follow.
 */
#include "settlements/LiniesLiquidacio.h"

#include "db/Dialecte.h"
#include "settlements/CapcaLiquidacio.h"

#include <array>
#include <utility>

namespace {

// The concepts in the grid's order.
const ConcepteImport Conceptes[] = {
    {"Imp.Cedido",
     {"ImpOriginal", "ImpPendent", "Import", "ImpDiferencia"},
     {"MFD.ImpOriginal", "MFD.ImpPendent", "MFD.Import", "MFD.ImpDiferencia"}},
    {"Comisión",
     {"RetOriginal", "RetPendent", "Retencio", "RetDiferencia"},
     {"MFD.RetOriginal", "MFD.RetPendent", "MFD.Retencio", "MFD.RetDiferencia"}},
    {"Imp.Neto",
     {"NetOriginal", "NetPendent", "Net", "NetDiferencia"},
     {"MFD.ImpOriginal-MFD.RetOriginal", "MFD.ImpPendent-MFD.RetPendent", "MFD.Import-MFD.Retencio",
      "MFD.ImpDiferencia-MFD.RetDiferencia"}},
    {"Corretaje",
     {"CorOriginal", "CorPendent", "Corretatge", "CorDiferencia"},
     {"MFD.CorOriginal", "MFD.CorPendent", "MFD.Corretatge", "MFD.CorDiferencia"}},
};

// Where the running totals keep the received amounts.
constexpr int RebutImport = 2;
// Four columns to a concept, counted from 0: 1 * 4 + 2 is the received commission, 3 * 4 + 2 the
// received office's commission. Reordering the concepts or their kinds moves these.
constexpr int RebutRetencio = 6;
constexpr int RebutCorretatge = 14;

// The sort entries before the amounts; the two by company name have one
// expression for an entry of the cedent side and another for the rest.
struct OrdreFix {
    const char* titol;
    const char* expressio;
    // Null where both sides sort by `expressio`.
    const char* expressioAltreCostat;
};
// A row's position is its number in the sort list, so its caption and its expression have to stay
// in the same row.
const OrdreFix OrdresFixos[] = {
    {"Código", "MED.Codi", nullptr},
    {"Nº Póliza", "MEC.Referencia", nullptr},
    {"Nº", "MEC.NumMoviment", nullptr},
    {"Nº Gral.", "MED.idMED", nullptr},
    {"Fecha", "MEC.DataInicial", nullptr},
    {"Concepto", "MEC.Concepte", nullptr},
    {"Referencia siniestro", "MEC.ReferenciaSinistre", nullptr},
    {"Fecha siniestro", "MEC.DataSinistre", nullptr},
    {"Compañía", "MED.NomReasseguradora", "CC.NomCedent"},
    {"Dovrel", "MED.NomDovrel", "CC.NomDovrel"},
    {"Imp.Total", "MEC.ImportTotal", nullptr},
};

QString expressioOrdre(const Dialecte& d, int ordre, bool costatCedent)
{
    const int fixos = int(std::size(OrdresFixos));
    // With 11 fixed entries the amounts take 11 to 26; any other number falls back to the contract
    // code instead of indexing past the tables.
    if (ordre < 0 || ordre >= fixos + 16) return OrdresFixos[0].expressio;
    if (ordre < fixos) {
        const OrdreFix& o = OrdresFixos[ordre];
        // Entry 8, "Compañía", sorts a cedent-side entry by the reinsurer's name and any other by
        // the cedent's.
        return !costatCedent && o.expressioAltreCostat ? o.expressioAltreCostat : o.expressio;
    }
    // Counted from the first amount: 13 becomes 2, the received ceded amount.
    return OrdreImport(d, Conceptes, ordre - fixos);
}

} // namespace

const QList<ColumnaImport>& ColumnesImportLiquidacio()
{
    static const QList<ColumnaImport> columnes = ColumnesConceptes(Conceptes);
    return columnes;
}

const TaulaLinies& TaulaLiquidacions()
{
    // The grid positions add the 18 columns before the amounts: 18 + 2, 18 + 6 and 18 + 14. The
    // received net, column 28, is not among them, being computed from two of these and not stored.
    static const TaulaLinies t{
        "MovimentsFinancersDetall",
        {"CodiBanc", "NumApunt"},
        {{20, "Nuevo Importe Cedido", "Import", "ImpPendent", "ImpDiferencia"},
         {24, "Nueva comisión", "Retencio", "RetPendent", "RetDiferencia"},
         {32, "Nuevo corretaje", "Corretatge", "CorPendent", "CorDiferencia"}},
        {},
        ApuntDeLiniesObert};
    return t;
}

QList<ColumnaLinia> ColumnesApunt(const QString& titolPolissa)
{
    return QList<ColumnaLinia>{ClauLinia("CodiBanc"), ClauLinia("NumApunt"), ClauLinia("idMED")} +
           ColumnesMoviment(titolPolissa, 1300) +
           QList<ColumnaLinia>{DataLinia("DataInicial", "Fecha"), ConcepteLinia()};
}

const QList<ColumnaLinia>& ColumnesDetall()
{
    static const QList<ColumnaLinia> columnes =
        ColumnesApunt("Nº póliza") +
        QList<ColumnaLinia>{{"ReferenciaSinistre", "Ref.Siniestro", 1300},
                            DataLinia("DataSinistre", "Fecha.Sin."),
                            NomLinia("NomCed", "Cedente"),
                            NomLinia("NomDovrelCed", "R.I.Dovrel (Productor)"),
                            NomLinia("NomRea", "Reaseguradora"),
                            NomLinia("NomDovrelRea", "R.I.Dovrel (Proveedor)"),
                            ImportTotalLinia()};
    return columnes;
}

const QStringList& OrdresDetall()
{
    static const QStringList ordres = [] {
        QStringList out;
        for (const OrdreFix& o : OrdresFixos)
            out << QString::fromUtf8(o.titol);
        // Caption 11 + n must belong to amount column n, which is how expressioOrdre numbers them.
        for (const ColumnaImport& c : ColumnesImportLiquidacio())
            out << c.titol;
        return out;
    }();
    return ordres;
}

bool CostatCedent(const QString& tipusCia)
{
    return tipusCia == QLatin1String("C") || tipusCia == QLatin1String("D");
}

bool NoPassaPerOficina(int tipusLiquidacio, Import corretatge)
{
    return tipusLiquidacio != Standard && corretatge.esZero();
}

// For a premium of 1000 with commissions of 200 to the cedent and 250 to the reinsurer, a standard
// settlement gives 800 on the cedent's side and -750 on the reinsurer's; the 50 between them is
// the office's brokerage. By current account that 50 falls on one side alone and the other gets
// zero.
Import SaldoTecnicBorder(bool costatCedent, int tipusLiquidacio, bool primes, Import import,
                         Import retencioCedent, Import retencioReasseguradora)
{
    // Signed as the cedent's side owes it.
    const auto deute = [primes](Import i) { return primes ? i : -i; };
    if (tipusLiquidacio == Standard)
        return costatCedent ? deute(import - retencioCedent)
                            : -deute(import - retencioReasseguradora);
    // The brokerage is the difference between the two commissions, so the ceded amount plays no
    // part in a current account balance.
    const Import corretatge = deute(retencioReasseguradora - retencioCedent);
    // The second test drops the side whose account it is not: the cedent's side passes only for
    // CompteCorrentCedent, the reinsurer's only for the other type.
    if (NoPassaPerOficina(tipusLiquidacio, corretatge) ||
        costatCedent != (tipusLiquidacio == CompteCorrentCedent))
        return {};
    return corretatge;
}

Sentencia ConsultaDetall(const Dialecte& d, qint64 codiBanc, qint64 numApunt,
                         const QString& tipusCia, int ordre)
{
    // The net amounts, rounded as a stored amount is.
    QStringList netes;
    // The third concept has no stored columns; each of its four kinds is computed under the alias
    // by which its grid column finds it.
    for (std::size_t tipus = 0; tipus < 4; ++tipus)
        netes << d.ArrodoneixImport(Conceptes[2].ordres[tipus]) + " AS " +
                     Conceptes[2].camps[tipus];
    Sentencia s;
    // The joins are inner: a line whose breakdown row, movement or contract is absent does not
    // appear. `MFD.*` brings the line's key and its stored amounts.
    s.afegeix("SELECT MEC.Codi, MEC.NumMoviment, MEC.DataInicial, MEC.Concepte, "
              "MEC.Referencia, MEC.CanviSigne, MEC.DataFinal, MEC.ImportTotal, "
              "MEC.ReferenciaSinistre, MEC.DataSinistre, MFD.*, "
              "MED.NomReasseguradora AS NomRea, MED.NomDovrel AS NomDovrelRea, "
              "CC.NomCedent AS NomCed, CC.NomDovrel AS NomDovrelCed, " +
                  netes.join(", ") + ", " + ColumnaTexteVariable(d) +
                  " FROM MovimentsFinancersDetall MFD, MovimentsEconomics MEC,"
                  " MovimentsEconomicsDesglos MED, CapcaComu CC"
                  " WHERE MFD.idMED = MED.idMED AND MED.Codi = MEC.Codi"
                  " AND MED.NumMoviment = MEC.NumMoviment AND MED.Codi = CC.Codi"
                  " AND MFD.CodiBanc = ? AND MFD.NumApunt = ?",
              {codiBanc, numApunt});
    // An ORDER BY expression cannot be a bound parameter, so it is joined into the text, picked by
    // number from the tables above.
    s.afegeix(" ORDER BY " + expressioOrdre(d, ordre, CostatCedent(tipusCia)));
    return s;
}

Registres RegistresDetall(const TotalsLinies& totals, int tipusLiquidacio)
{
    // The totals must have been run over ColumnesImportLiquidacio in its order, since they are
    // read by position.
    return RegistresDeSumes(totals.total(RebutImport), totals.total(RebutRetencio),
                            totals.total(RebutCorretatge), tipusLiquidacio);
}

Registres RegistresDeSumes(Import import, Import retencio, Import corretatge, int tipusLiquidacio)
{
    // Import 1000, commission 200 and brokerage 50 give a total of 800 when standard and 50
    // otherwise; the other two figures pass through unchanged.
    const Import total = tipusLiquidacio == Standard ? import - retencio : corretatge;
    return {total, retencio, corretatge};
}
