/*
 * Drives the writing of a batch and holds the insertions behind it. The constructor fixes each
 * table's name and columns; escriu then alternates between filling tables, through the methods
 * that build rows, and sending them with envia. One pair of members, ok_ and error_, carries the
 * first failure across all tables and stops later sends. The counts and table names come from the
 * same insertions, through totes.
 */
#include "Escriptura.h"

#include "Valors.h"

// Rows are matched to these columns by position alone, so a column added, removed or moved here
// needs the same change in the fila call that fills the table. The masters are kept by reference
// and must outlive this object.
EscripturaLot::EscripturaLot(Connexio& c, const Mestres& m)
    : m_(m)
    , capca_(c, "CapcaComu",
             {"Codi",
              "CodiOrigen",
              "NomOrigen",
              "CodiRam",
              "NomRam",
              "CodiRisc",
              "CodiAny",
              "Tram",
              "Tipus",
              "CodiCedent",
              "NomCedent",
              "PaisCedent",
              "ComisioCedent",
              "CodiDovrel",
              "NomDovrel",
              "PaisDovrel",
              "ComisioDovrel",
              "CodiGestor",
              "NomGestor",
              "DataEfecte",
              "DataVenciment",
              "CodiMoneda",
              "NomMoneda",
              "ClausulaPagament",
              "Assegurat",
              "Ordre",
              "Colocat",
              "Corretatge",
              "ImportCorretatge",
              "TeSubAgents",
              "TeMoviments",
              "TipusLiquidacio",
              "PrimaTotal",
              "SumaSinistres",
              "SumaReserves",
              "DiferenciaPS",
              "DiferenciaPSR",
              "SumaAsseguradaImport",
              "SumaAssegurada",
              "CapitalTotal",
              "TipusXL",
              "LimitCobertura",
              "LimitInferior",
              "DetallCapitals"})
    , colocacio_(c, "ColocacioComu",
                 {"Codi", "CodiReasseguradora", "CodiDovrel", "NomReasseguradora",
                  "PaisReasseguradora", "NomDovrel", "PaisDovrel", "Percentatge",
                  "ComisioReasseguradora", "ComisioDovrel", "ComisioCedent", "ComisioDovrelCedent"})
    , capitals_(
          c, "Capitals",
          {"Codi", "NumCapital", "Concepte", "Fix", "Acumula", "Import", "Taxa", "TaxaPerMil"})
    , clausules_(c, "ClausulesComu", {"CodiContracte", "CodiClausula"})
    , subAgents_(c, "SubAgentsComu",
                 {"Codi", "CodiSubAgent", "NomSubAgent", "TipusComisio", "txtTipusComisio",
                  "PercentComisio"})
    , moviments_(c, "MovimentsEconomics",
                 {"Codi",
                  "NumMoviment",
                  "idMEC",
                  "Tipus",
                  "CodiCedent",
                  "CodiDovrel",
                  "Concepte",
                  "Referencia",
                  "ReferenciaSinistre",
                  "DataSinistre",
                  "DataAlta",
                  "DataValidacio",
                  "DataInicial",
                  "DataFinal",
                  "DataVencimentPagament",
                  "DataReclamacio",
                  "ImportTotal",
                  "ImportTotalSuma",
                  "TipusAcumulacio",
                  "SumaAssegurada",
                  "SumaAsseguradaSuma",
                  "ImportCarrecContracte",
                  "FormaPagament",
                  "CanviSigne",
                  "Corretatge",
                  "ComisioSubAgent",
                  "CalFerSuplements",
                  "EsLiquida",
                  "Anulat",
                  "TipusBorder",
                  "TipusComunicacio",
                  "TipusLiquidacio",
                  "Modificable",
                  "Liquidat",
                  "Cobrat",
                  "Pagat",
                  "DuplicatEn",
                  "VeureDesglos"})
    , desglossos_(c, "MovimentsEconomicsDesglos",
                  {"idMED",
                   "Codi",
                   "NumMoviment",
                   "CodiReasseguradora",
                   "CodiDovrel",
                   "NomReasseguradora",
                   "NomDovrel",
                   "ImportMov",
                   "RetencioCed",
                   "RetencioRea",
                   "ImportSubAgent",
                   "NomSubAgent",
                   "ImportMovBorder",
                   "RetencioCedBorder",
                   "RetencioReaBorder",
                   "DataBordereaux",
                   "ImportMovCobrat",
                   "RetencioCedCobrada",
                   "RetencioReaCobrada",
                   "ImportMovPagat",
                   "RetencioCedPagada",
                   "RetencioReaPagada"})
    , borders_(c, "Borders",
               {"idBorder", "CodiCedent", "NomCedent", "CodiDovrel", "NomDovrel", "CodiBordero",
                "DataBorder", "TipusBorder", "Tipus", "CodiRam", "Referencia", "ClausulaPagament",
                "Modificable", "Finalitzat", "ImportBorder", "RetencioCedent",
                "RetencioReasseguradora"})
    , liniesBorder_(c, "BordersMoviments",
                    {"idBorder", "idMED", "Verificat", "ImportTotal", "IBOriginal", "IBPendent",
                     "ImportBorder", "IBDiferencia", "RCOriginal", "RCPendent", "RetencioCedent",
                     "RCDiferencia", "RROriginal", "RRPendent", "RetencioReasseguradora",
                     "RRDiferencia"})
    , apunts_(c, "MovimentsFinancers",
              {"CodiBanc", "NumApunt", "DataApunt", "NomBanc", "TipusCia", "CodiCia", "NomCia",
               "TipusLiquidacio", "ImportApunt", "RetencioApunt", "CorretatgeApunt", "Finalitzat"})
    , liniesApunt_(c, "MovimentsFinancersDetall",
                   {"CodiBanc", "NumApunt", "idMED", "PagamentCobrament", "TipusCia", "CodiCia",
                    "Verificat", "ImpOriginal", "ImpPendent", "Import", "ImpDiferencia",
                    "RetOriginal", "RetPendent", "Retencio", "RetDiferencia", "CorOriginal",
                    "CorPendent", "Corretatge", "CorDiferencia"})
{
}

// Returns false at the first group that fails, leaving later groups unbuilt. Nothing sets ok_ back
// to true, so after a failure each later call also returns false, at its first envia, and error()
// keeps the first message.
bool EscripturaLot::escriu(const Lot& lot)
{
    // Building the rows reports nothing by itself: an error met in fila shows up in the envia that
    // follows.
    for (const Contracte& c : lot.contractes)
        contracte(c);
    if (!envia({&capca_})) return false;
    // These four tables carry the contract's code, so the headers go first. None of them refers to
    // another of the four, which lets them share one envia.
    for (const Contracte& c : lot.contractes) {
        colocacio(c);
        detalls(c);
    }
    if (!envia({&colocacio_, &capitals_, &clausules_, &subAgents_})) return false;
    // A movement carries its contract's code, and the breakdown rows below carry that code
    // together with the movement's number. That fixes the order: contracts, movements, breakdown.
    for (const Moviment& mv : lot.moviments)
        moviment(lot, mv);
    if (!envia({&moviments_})) return false;
    for (const Desglos& d : lot.desglossos)
        desglos(lot, d);
    if (!envia({&desglossos_})) return false;
    // The bordereaux are walked twice, first for their headers and then for their lines, so that
    // all headers are sent before a line names one.
    for (const Border& b : lot.borders)
        border(b);
    if (!envia({&borders_})) return false;
    // A line holds both the bordereau's id and a breakdown row's idMED, so it can go only after
    // both of those tables.
    for (const Border& b : lot.borders)
        liniesBorder(lot, b);
    if (!envia({&liniesBorder_})) return false;
    // Bank entries follow the same two passes. Their lines name the entry by bank and number and
    // the breakdown row by idMED.
    for (const Apunt& a : lot.apunts)
        apunt(a);
    if (!envia({&apunts_})) return false;
    for (const Apunt& a : lot.apunts)
        liniesApunt(lot, a);
    return envia({&liniesApunt_});
}

// Adds one row without returning a result, which keeps the row builders free of error handling.
// Callers must let envia, or ok_, tell them whether it worked.
void EscripturaLot::fila(InsercioMassiva& taula, std::initializer_list<QVariant> valors)
{
    // The row is offered even after an earlier failure; testing ok_ only keeps a later error from
    // overwriting the first, which is the one that explains the rest.
    if (const Result<> afegida = taula.afegeix(valors); !afegida && ok_) {
        ok_ = false;
        error_ = afegida.failure().message();
    }
}

// Sends the tables in the order given and answers for everything so far, including rows that fila
// could not add.
bool EscripturaLot::envia(std::initializer_list<InsercioMassiva*> taules)
{
    for (InsercioMassiva* t : taules) {
        // Tested before each send, so an error left by fila stops even the first table, and a
        // table that fails stops those after it.
        if (!ok_) break;
        if (const Result<> escrit = t->envia(); !escrit) {
            ok_ = false;
            error_ = escrit.failure().message();
        }
    }
    return ok_;
}

// The one list behind compta and taules: a table added to the class must be added here too, or it
// drops out of both. The pointers lead to members, so they last only as long as this object.
std::vector<const InsercioMassiva*> EscripturaLot::totes() const
{
    return {&capca_,   &colocacio_,    &capitals_, &clausules_, &subAgents_, &moviments_,
            &desglossos_, &borders_, &liniesBorder_, &apunts_,    &liniesApunt_};
}

void EscripturaLot::compta(Recompte& files) const
{
    // Adds to what the map already holds, with a table not yet there starting at 0, so counts from
    // several writers can share one map. Two calls with no batch between them would count the same
    // rows twice.
    for (const InsercioMassiva* t : totes())
        files[t->taula()] += t->files();
}

QStringList EscripturaLot::taules() const
{
    QStringList noms;
    for (const InsercioMassiva* t : totes())
        noms << t->taula();
    return noms;
}

// Gives a reference, not a copy, into the masters. For Cap it gives buit() where nom gives a null,
// so code and name columns differ when there is no company.
const QString& EscripturaLot::codi(int companyia) const
{
    return companyia == Cap ? buit() : m_.companyies[std::size_t(companyia)].codi;
}

// Takes the short name, as the header and bordereau rows do for the cedent.
QVariant EscripturaLot::nom(int companyia) const
{
    return companyia == Cap ? QVariant() : QVariant(m_.companyies[std::size_t(companyia)].nomBreu);
}
