/*
 * Describes the lines of a bordereau once, as tables, and derives the grid's columns, the sort
 * list, the query and the cell marks from them. `Conceptes` drives the amounts: each concept has
 * four kinds, and its position there fixes the column, the caption and the sort entry, so the
 * lists agree by index. `ConsultaLinies` produces the rows under the field names the columns
 * expect; `PintaImport` and `TotalsLinies` then read them from the row set by those names.
 */
#include "bordereaux/LiniesBorder.h"

#include "db/Dialecte.h"
#include "db/RowSet.h"

#include <utility>

namespace {

// The concepts in the grid's order.
const ConcepteImport Conceptes[] = {
    {"Imp.Cedido",
     {"IBOriginal", "IBPendent", "ImportBorder", "IBDiferencia"},
     {"BM.IBOriginal", "BM.IBPendent", "BM.ImportBorder", "BM.IBDiferencia"}},
    {"Com.Cedente",
     {"RCOriginal", "RCPendent", "RetencioCedent", "RCDiferencia"},
     {"BM.RCOriginal", "BM.RCPendent", "BM.RetencioCedent", "BM.RCDiferencia"}},
    {"Imp.Neto",
     {"INOriginal", "INPendent", "ImportNet", "INDiferencia"},
     {"BM.IBOriginal-BM.RCOriginal", "BM.IBPendent-BM.RCPendent",
      "BM.ImportBorder-BM.RetencioCedent", "BM.IBDiferencia-BM.RCDiferencia"}},
    {"Corretaje",
     {"CoOriginal", "CoPendent", "Corretatge", "CoDiferencia"},
     {"BM.RROriginal-BM.RCOriginal", "BM.RRPendent-BM.RCPendent",
      "BM.RetencioReasseguradora-BM.RetencioCedent", "BM.RRDiferencia-BM.RCDiferencia"}},
    {"Com.Rea",
     {"RROriginal", "RRPendent", "RetencioReasseguradora", "RRDiferencia"},
     {"BM.RROriginal", "BM.RRPendent", "BM.RetencioReasseguradora", "BM.RRDiferencia"}},
    {"Imp.Rea",
     {"IROriginal", "IRPendent", "ImportRea", "IRDiferencia"},
     {"BM.IBOriginal-BM.RROriginal", "BM.IBPendent-BM.RRPendent",
      "BM.ImportBorder-BM.RetencioReasseguradora", "BM.IBDiferencia-BM.RRDiferencia"}},
};

// Indexed like `camps` and `ordres` in each concept, so the order of the four must be the same in
// all three.
const char* const Tipus[4] = {"Original", "Esperado", "Recibido", "Diferencia"};

// The sort entries before the amounts: caption and expression.
const std::pair<const char*, const char*> OrdresFixos[] = {
    {"Código", "MEC.Codi"},
    {"Nº Póliza", "MEC.Referencia"},
    {"Nº", "MEC.NumMoviment"},
    {"Nº Gral.", "MED.idMED"},
    {"Fecha Inicio", "MEC.DataInicial"},
    {"Fecha Final", "MEC.DataFinal"},
    {"Concepto", "MEC.Concepte"},
    {"Reaseguradora", "MED.NomReasseguradora"},
    {"R.I.Dovrel", "MED.NomDovrel"},
    {"Imp.Total", "BM.ImportTotal"},
};

// The sort expression of an entry.
QString expressioOrdre(const Dialecte& d, int ordre)
{
    const int fixos = int(std::size(OrdresFixos));
    // An entry outside the list sorts by "Código" instead of failing.
    if (ordre < 0 || ordre >= fixos + NombreColumnesImport) return OrdresFixos[0].second;
    if (ordre < fixos) return OrdresFixos[ordre].second;
    // With ten fixed entries, entry 17 becomes amount 7: concept 1 ("Com.Cedente"), kind 3
    // ("Diferencia"), so `BM.RCDiferencia`.
    return OrdreImport(d, Conceptes, ordre - fixos);
}

// A minus sign tells a difference between columns from a stored column; a stored column's name
// must therefore contain none.
bool calculat(const QString& expressio)
{
    return expressio.contains('-');
}

} // namespace

QList<ColumnaImport> ColumnesConceptes(std::span<const ConcepteImport> conceptes)
{
    QList<ColumnaImport> out;
    for (const ConcepteImport& c : conceptes) {
        const auto titol = [&c](int tipus) {
            return QString::fromUtf8(Tipus[tipus]) + ' ' + QString::fromUtf8(c.nom);
        };
        out.append({titol(0), c.camps[0], {}, FonsColumna::Blanc, 0, 0});
        // "Esperado" is compared with "Original", whose two widths of 0 keep it hidden; its value
        // must still be in the row set.
        out.append({titol(1), c.camps[1], c.camps[0], FonsColumna::Groc, 1200, 1200});
        out.append({titol(2), c.camps[2], {}, FonsColumna::Verd, 0, 1200});
        // The comparison "0" is a literal, not a field: any difference other than zero is marked.
        out.append({titol(3), c.camps[3], "0", FonsColumna::Blanc, 0, 1200});
    }
    return out;
}

// `k` counts four kinds per concept: 10 gives concept 2, kind 2, which in `Conceptes` is
// `BM.ImportBorder-BM.RetencioCedent`. It is not checked here, so the caller must keep it below
// four times the number of concepts.
QString OrdreImport(const Dialecte& d, std::span<const ConcepteImport> conceptes, int k)
{
    const QString e = conceptes[std::size_t(k / 4)].ordres[std::size_t(k % 4)];
    // Rounded just as `ConsultaLinies` rounds the selected value, so the order follows the amounts
    // shown.
    return calculat(e) ? d.ArrodoneixImport(e) : e;
}

const QList<ColumnaImport>& ColumnesImport()
{
    static const QList<ColumnaImport> columnes = ColumnesConceptes(Conceptes);
    return columnes;
}

// Width 0 hides the column: the key is in the model for the code to read, not for the user.
ColumnaLinia ClauLinia(const QString& camp)
{
    return {camp, camp, 0};
}

QList<ColumnaLinia> ColumnesMoviment(const QString& titolPolissa, int amplePolissa)
{
    return {{"Verificat", "V", 200},
            {"Codi", "Código", 2200, ContingutColumna::Contracte},
            {"Referencia", titolPolissa, amplePolissa, ContingutColumna::Polissa},
            {"TexteVariable", "Asegurado", 2200},
            {"NumMoviment", "Nº", 300, ContingutColumna::Numero},
            {"idMED", "Nº Gral.", 600, ContingutColumna::Numero}};
}

ColumnaLinia DataLinia(const QString& camp, const QString& titol)
{
    return {camp, titol, 1000, ContingutColumna::Data};
}

ColumnaLinia NomLinia(const QString& camp, const QString& titol)
{
    return {camp, titol, 1500};
}

ColumnaLinia ConcepteLinia()
{
    return {"Concepte", "Concepto", 2200};
}

ColumnaLinia ImportTotalLinia()
{
    return {"ImportTotal", "Imp.Total", 1200, ContingutColumna::Import, FormatImportLinies};
}

const QList<ColumnaLinia>& ColumnesLinies()
{
    static const QList<ColumnaLinia> columnes =
        QList<ColumnaLinia>{ClauLinia("idBorder"), ClauLinia("idMED")} +
        ColumnesMoviment("NºPoliza", 1100) +
        QList<ColumnaLinia>{DataLinia("DataInicial", "Fecha Inicio"),
                            DataLinia("DataFinal", "Fecha Final"),
                            ConcepteLinia(),
                            NomLinia("NomReasseguradora", "Reaseguradora"),
                            NomLinia("NomDovrel", "R.I.Dovrel (Proveedor)"),
                            ImportTotalLinia()};
    return columnes;
}

// Widths come out in the model's column order, the line columns first and the amounts after. Only
// the amounts depend on the view.
QList<int> AmplesLinies(const QList<ColumnaLinia>& columnes, const QList<ColumnaImport>& imports,
                        bool ampliada)
{
    QList<int> out;
    for (const ColumnaLinia& c : columnes)
        out << c.ample;
    for (const ColumnaImport& c : imports)
        out << (ampliada ? c.ampleAmpliada : c.ampleResum);
    return out;
}

// Each position is the `ordre` that `expressioOrdre` understands: the fixed entries, then the
// amounts in the order of `Conceptes`. Adding a caption here alone would shift the sorting.
const QStringList& OrdresLinies()
{
    static const QStringList ordres = [] {
        QStringList out;
        for (const auto& [titol, expressio] : OrdresFixos)
            out << QString::fromUtf8(titol);
        for (const ColumnaImport& c : ColumnesImport())
            out << c.titol;
        return out;
    }();
    return ordres;
}

Sentencia ConsultaLinies(const Dialecte& d, const QVariant& idBorder, int ordre)
{
    // Only the differences need an expression of their own, twelve in all; the stored amounts
    // already come with `BM.*`.
    QStringList calculades;
    for (const ConcepteImport& c : Conceptes)
        for (std::size_t tipus = 0; tipus < 4; ++tipus)
            if (const QString e = c.ordres[tipus]; calculat(e))
                calculades << d.ArrodoneixImport(e) + " AS " + c.camps[tipus];
    Sentencia s;
    // These are inner joins, so a line whose contract has no `CapcaComu` row is left out; `CC` is
    // needed for the insured's name in `ColumnaTexteVariable`.
    s.afegeix(
        "SELECT MEC.Codi, MEC.NumMoviment, MEC.DataInicial, MEC.Concepte, MEC.Referencia, "
        "MEC.CanviSigne, BM.*, MED.NomReasseguradora, MED.NomDovrel, MEC.DataFinal, " +
            calculades.join(", ") + ", " + ColumnaTexteVariable(d) +
            " FROM BordersMoviments BM, MovimentsEconomics MEC, MovimentsEconomicsDesglos MED,"
            " CapcaComu CC"
            " WHERE BM.idMED = MED.idMED AND MED.Codi = MEC.Codi"
            " AND MED.NumMoviment = MEC.NumMoviment AND MED.Codi = CC.Codi"
            " AND BM.idBorder = ?",
        {idBorder});
    s.afegeix(" ORDER BY " + expressioOrdre(d, ordre));
    return s;
}

// The last three characters of the contract code decide: one ending in "F01" shows `CC.Assegurat`,
// while "FAY", or any ending not starting with F, shows `MEC.Observacions`. The query must use the
// aliases `MEC` and `CC`.
QString ColumnaTexteVariable(const Dialecte& d)
{
    const QString tipus = d.Dreta("MEC.Codi", 3);
    const QString facultatiu = d.Esquerra(tipus, 1) + " = 'F' AND " + tipus + " <> 'FAY'";
    return d.CondicioSQL(facultatiu, "CC.Assegurat", "MEC.Observacions") + " AS TexteVariable";
}

namespace {

// Null is zero; nullopt is an amount that cannot be read.
std::optional<Import> importDe(const RowSet& linies, int fila, const QString& camp)
{
    const Result<Import> llegit = LlegeixImport(linies.valorA(fila, linies.indexCamp(camp)));
    return llegit ? std::optional<Import>(*llegit) : std::nullopt;
}

} // namespace

CellaImport PintaImport(const RowSet& linies, int fila, int k)
{
    return PintaImport(linies, fila, ColumnesImport()[k]);
}

// Red marks a disagreement: an "Esperado" of 90 against an "Original" of 100, or a "Diferencia" of
// 5. A comparison field that cannot be read counts as different too, and a column without
// comparison turns red only when its own amount is unreadable.
CellaImport PintaImport(const RowSet& linies, int fila, const ColumnaImport& c)
{
    CellaImport out;
    const std::optional<Import> valor = importDe(linies, fila, c.camp);
    out.llegible = valor.has_value();
    // Shown as zero when unreadable, so `llegible` must be looked at before trusting this value.
    out.valor = valor.value_or(Import());
    out.verificada = ValorLogic(linies.valorA(fila, linies.indexCamp("Verificat")));
    // An amount that cannot be read is marked, as one that does not agree.
    if (!valor)
        out.vermell = true;
    else if (c.comparacio == QLatin1String("0"))
        out.vermell = *valor != Import();
    else if (!c.comparacio.isEmpty())
        out.vermell = valor != importDe(linies, fila, c.comparacio);
    return out;
}

// Keeps a pointer to the list, not a copy: the list must outlive this object and keep its size.
TotalsLinies::TotalsLinies(const QList<ColumnaImport>& columnes)
    : columnes_(&columnes)
{
    buida();
}

void TotalsLinies::buida()
{
    totals_ = QList<Import>(columnes_->size());
    illegibles_ = QList<int>(columnes_->size());
}

void TotalsLinies::afegeix(const RowSet& linies, int fila)
{
    suma(linies, fila, 1);
}

// Call it while the row still holds the values that were added; after a change it would subtract
// the new ones and leave the total wrong.
void TotalsLinies::treu(const RowSet& linies, int fila)
{
    suma(linies, fila, -1);
}

void TotalsLinies::suma(const RowSet& linies, int fila, int signe)
{
    for (qsizetype k = 0; k < totals_.size(); ++k) {
        // Percentages do not add up; `taxa` works them out from the totals instead.
        if ((*columnes_)[k].taxa) continue;
        const std::optional<Import> valor = importDe(linies, fila, (*columnes_)[k].camp);
        // Unreadable amounts are counted apart, so taking the row out again brings the count back
        // to 0 and the sum was never touched.
        if (!valor)
            illegibles_[k] += signe;
        else if (signe > 0)
            totals_[k] += *valor;
        else
            totals_[k] -= *valor;
    }
}

// The rate of the totals, not the mean of the lines' rates: a part of 15 over a base of 200 gives
// 7.5. There is none when either total includes an unreadable amount or the base is zero, which
// would divide by zero.
std::optional<double> TotalsLinies::taxa(int k) const
{
    const std::optional<TaxaPonderada> t = columnes_->value(k).taxa;
    if (!t || !llegible(t->base) || !llegible(t->part) || total(t->base).esZero())
        return std::nullopt;
    return 100.0 * double(total(t->part).deumilesimes()) / double(total(t->base).deumilesimes());
}
