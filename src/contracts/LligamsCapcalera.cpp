/*
 * Ties the contract header's controls to column names through constant tables, and describes the
 * grids of the detail tabs. LligaCapcalera walks the three tables and hands the Binder each
 * control, found by its index in ControlsCapcalera, with its column. GraellesDetalls binds
 * nothing: it returns one description per grid for the caller to apply. Both read the control
 * pointers at the call, so the controls have to be created first. The tables go by position, so
 * renumbering a control means changing its entry here too.
 */
#include "LligamsCapcalera.h"

#include "contracts/ControlsCapcalera.h"
#include "db/Binder.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// One control and the column it shows. The index counts within the control array that the
// enclosing table belongs to, so index 0 is a box in Caixes, a label in Etiquetes and a check in
// Checks.
struct Lligam {
    int index;
    const char* camp;
    // Null means the value is shown without a format. It points at a namespace-level string
    // instead of copying it, so the tables need only an address when they are initialised, and the
    // text itself is read at binding time.
    const QString* format = nullptr;
};

const QString FormatEnter = QStringLiteral("0");
// One-letter names keep the tables narrow: A for amounts, T for rates, percentages and
// coefficients, E for whole numbers such as the line counts.
const QString* const A = &FormatImport;
const QString* const T = &FormatTaxa;
const QString* const E = &FormatEnter;

// The index is stored in each entry, so gaps are harmless: 41, 44, 51, 67 to 69 and 95 to 98 have
// no entry and are not bound here. Boxes 72 to 79 repeat the columns of 33 down to 26 in reverse
// order, and LimitCobertura is in 26, 35 and 79. When the format of a repeated column changes,
// change it in each of its entries, or the pages will show the same value differently.
const Lligam Caixes[] = {
    {0, "Tram"},
    {1, "CodiOrigen"},
    {2, "CodiRam"},
    {3, "Codi"},
    {4, "CodiAny"},
    {5, "CodiCedent"},
    {6, "ContacteCedent"},
    {7, "ReferenciaCedent"},
    {8, "CodiDovrel"},
    {9, "ContacteDovrel"},
    {10, "ReferenciaDovrel"},
    {11, "CodiGestor"},
    {12, "CodiMoneda"},
    {13, "Ordre", T},
    {14, "Prenedor"},
    {15, "Observacions"},
    {16, "ClausulaPagament"},
    {17, "Assegurat"},
    {18, "PrimaTotal", A},
    {19, "PrimaDiposit", A},
    {20, "PrimaMinima", A},
    {21, "CapitalTotal", A},
    {22, "CapitalFix", A},
    {23, "CapitalEventual", A},
    {24, "TasaCapitalFix", T},
    {25, "TasaCapitalEventual", T},
    {26, "LimitCobertura", A},
    {27, "LimitInferior", A},
    {28, "BasePrimaInicial", A},
    {29, "BasePrimaFinal", A},
    {30, "TasaMinima", T},
    {31, "TasaMaxima", T},
    {32, "NumeradorCoeficient", T},
    {33, "DenominadorCoeficient", T},
    {34, "LimitInferior", A},
    {35, "LimitCobertura", A},
    {36, "ImportPle", A},
    {37, "PercentatgePleCedent", T},
    {38, "TasaCapitalPerduaBeneficis", T},
    {39, "CapitalPerduaBeneficis", A},
    {40, "PeriodePerduaBeneficis", E},
    {42, "ExpedientTecnic"},
    {43, "Situacio"},
    {45, "Modalitat"},
    {46, "Situacio"},
    {47, "LimitPagamentSinistres", A},
    {48, "AggregateLimit", A},
    {49, "PercentPrimaReconstitucions", T},
    {50, "TipusReconstitucio"},
    {52, "Modalitat"},
    {53, "Situacio"},
    {54, "PrimesReasseguranca"},
    {55, "EntradaCarteraTexte"},
    {56, "SortidaCarteraTexte"},
    {57, "DipositPrima"},
    {58, "InteresDiposit", T},
    {59, "ImportSinistresComptat", A},
    {60, "ParticipacioBeneficis", T},
    {61, "ExpedientTecnic"},
    {62, "Situacio"},
    {63, "LimitPagamentSinistres", A},
    {64, "AggregateLimit", A},
    {65, "PercentPrimaReconstitucions", T},
    {66, "TipusReconstitucio"},
    {70, "ImportPle", A},
    {71, "CapacitatExcedent", T},
    {72, "DenominadorCoeficient", T},
    {73, "NumeradorCoeficient", T},
    {74, "TasaMaxima", T},
    {75, "TasaMinima", T},
    {76, "BasePrimaFinal", A},
    {77, "BasePrimaInicial", A},
    {78, "LimitInferior", A},
    {79, "LimitCobertura", A},
    {80, "ParticipacioBeneficis", T},
    {81, "ImportSinistresComptat", A},
    {82, "InteresDiposit", T},
    {83, "DipositPrima"},
    {84, "SortidaCarteraTexte"},
    {85, "EntradaCarteraTexte"},
    {86, "PrimesReasseguranca"},
    {87, "Situacio"},
    {88, "Modalitat"},
    {89, "TipusReconstitucio"},
    {90, "PercentPrimaReconstitucions", T},
    {91, "AggregateLimit", A},
    {92, "LimitPagamentSinistres", A},
    {93, "Situacio"},
    {94, "Modalitat"},
    {99, "SumaAsseguradaImport", A},
    {100, "ImportFranquiciaCSL", A},
    {101, "PercentatgeFranquiciaCSL", T},
    {102, "LiniesDirecte", E},
    {103, "LiniesReasseguranca", E},
};

// Labels 21, 22 and 23 are bound to no field: the code writes them.
const Lligam Etiquetes[] = {
    {0, "SumaSinistres", A},  {1, "Colocat", T},        {2, "NomCedent"},
    {3, "NomDovrel"},         {4, "NomOrigen"},         {5, "NomRam"},
    {6, "CodiRisc"},          {7, "NomMoneda"},         {8, "ImportCorretatge", A},
    {9, "PaisCedent"},        {10, "PaisDovrel"},       {11, "Tipus"},
    {12, "ComisioDovrel", T}, {13, "ComisioCedent", T}, {14, "Corretatge", T},
    {15, "NomGestor"},        {16, "TeMoviments"},      {17, "TaxaPerMil"},
    {18, "TipusXL"},          {19, "TipusXL"},          {20, "TipusFranquiciaCSL"},
    {25, "DiferenciaPS", A},  {26, "DiferenciaPSR", A}, {27, "SumaReserves", A},
};

// Checks carry no format, since lligaCheck takes only the control and the column. Several columns
// have more than one check, such as DetallCapitals in 0, 1 and 10.
const Lligam Checks[] = {
    {0, "DetallCapitals"},
    {1, "DetallCapitals"},
    {2, "RebaixaSeleccio"},
    {3, "EntradaCartera"},
    {4, "SortidaCartera"},
    {5, "SinistresComptat"},
    {6, "ParticipacioPerdues"},
    {7, "CorretatgeReconstitucions"},
    {8, "CorretatgeReconstitucions"},
    {9, "TaulaPlens"},
    {10, "DetallCapitals"},
    {11, "ParticipacioPerdues"},
    {12, "SinistresComptat"},
    {13, "SortidaCartera"},
    {14, "EntradaCartera"},
    {15, "RebaixaSeleccio"},
    {16, "CorretatgeReconstitucions"},
    {17, "FacultatiuObligatori"},
};

// Turns the null pointer of an entry without a format into an empty QString, so that the loops can
// make the same call for every entry.
QString format(const Lligam& l)
{
    return l.format ? *l.format : QString();
}

} // namespace

// The binding order is boxes, labels, checks and then the settlement options. Every index in the
// tables needs a control at that position of its array.
void LligaCapcalera(Binder& b, const ControlsCapcalera& c)
{
    for (const Lligam& l : Caixes)
        b.lliga(c.txtFields[l.index], l.camp, format(l));
    for (const Lligam& l : Etiquetes)
        b.lliga(c.lblFields[l.index], l.camp, format(l));
    for (const Lligam& l : Checks)
        b.lligaCheck(c.chkFields[l.index], l.camp);
    // A header without a settlement type shows "1- Standard", never the last
    // contract's choice, which a save would then store in this one.
    b.lligaOpcions({c.optLiq[0], c.optLiq[1], c.optLiq[2]}, "TipusLiquidacio", {0, 1, 2}, 0);
}

// Each entry gives the tab, its grid, the columns as field, heading and format, the design widths
// and the width-sharing function. Widths pair with columns by position, so adding or moving a
// column means doing the same in the width list and checking the column numbers that the function
// returns. An empty function, as for Capitals, Limits and HistFacturacio, names no columns to
// share the width.
QList<GraellaDetall> GraellesDetalls(const ControlsCapcalera& c)
{
    const QString import = FormatImport;
    return {
        {Detall::Colocacio,
         c.grdColoc,
         {{"NomReasseguradora", "Reaseguradora", {}},
          {"NomDovrel", "RI Dovrel (Proveedor)", {}},
          {"Percentatge", "Share (%)", "0.0000"},
          {"ComisioReasseguradora", "Co. (%)", "0.0000"},
          {"ReferenciaReasseguradora", "Referencia", {}},
          {"ReferenciaDovrel", "Ref.Dovrel", {}}},
         {2010, 1650, {855, MostraTaxa}, {780, MostraTaxa}, 1155, 1515},
         [](int w) -> QList<QPair<int, int>> {
             // Columns 2 and 3, the two percentages, are left out of the sharing; the 2200 held
             // back exceeds their 855 + 780. With w = 10200 each of the four text columns gets
             // (10200 - 2200) / 4 = 2000.
             const int part = (w - 2200) / 4;
             return {{0, part}, {1, part}, {4, part}, {5, part}};
         }},
        {Detall::Capitals,
         c.grdCapitals,
         {{"NumCapital", "Nº", {}},
          {"Concepte", "Concepto", {}},
          {"Fix", "Fijo", "Sí;No"},
          {"Acumula", "Ac.", "Sí;No"},
          {"Import", "Importe", import},
          {"Taxa", "Tasa (%)", "#0.0000;-#0.0000; "}},
         {{345, MostraCodi(2)}, 2610, 375, 345, {1530, MostraImport}, {1065, MostraTaxa}},
         {}},
        {Detall::Limits,
         c.grdLimits,
         {{"NumLimit", "Nº", {}}, {"Concepte", "Concepto", {}}, {"Import", "Importe", import}},
         {{345, MostraCodi(2)}, 4380, {1530, MostraImport}},
         {}},
        {Detall::Clausules,
         c.grdClausules,
         {{"Descripcio", "Clausula", {}}},
         {6540},
         [](int w) -> QList<QPair<int, int>> {
             // The single column takes all but 600: w = 7140 gives 6540, its design width.
             return {{0, w - 600}};
         }},
        {Detall::HistSinistres,
         c.grdHistSinistres,
         {{"Data", "Fecha", "dd/MM/yy"},
          {"Import", "Importe", import},
          {"Estat", "Estado", {}},
          {"Observacions", "Observaciones", {}}},
         {{840, MostraDataCurta}, {1170, MostraImport}, 1515, 3000},
         [](int w) -> QList<QPair<int, int>> {
             // Only the remarks grow. The 4100 held back exceeds the 840 + 1170 + 1515 of the
             // other three columns, and w = 7100 gives the remarks their design 3000.
             return {{3, w - 4100}};
         }},
        {Detall::HistFacturacio,
         c.grdHistFacturacio,
         {{"CodiAny", "Año", {}}, {"Import", "Importe", import}},
         {{780, MostraCodi(4)}, {1305, MostraImport}},
         {}},
        {Detall::Diccionari,
         c.grdDiccionari,
         {{"Descripcio", "Concepto", {}}, {"Valor", "Importe", {}}},
         {3435, 2820},
         [](int w) -> QList<QPair<int, int>> {
             // Both columns get the same width although their design widths differ: w = 6600 gives
             // 3000 each.
             const int part = (w - 600) / 2;
             return {{0, part}, {1, part}};
         }},
        {Detall::Fitxers,
         c.grdFitxers,
         {{"DescripcioFitxer", "Descripción", {}},
          {"Extensio", "Tipo", {}},
          {"URLFitxer", "Fichero", {}}},
         {3435, 405, 2445},
         [](int w) -> QList<QPair<int, int>> {
             // The type column, 1, stays out; the description and the file share the rest, so w =
             // 5890 gives 2445 each.
             const int part = (w - 1000) / 2;
             return {{0, part}, {2, part}};
         }},
    };
}
