/*
 * Lays out the rows of the premium, claim and reserve bordereau workbooks. Each kind is described
 * by a constant form holding its name, folder setting, row numbers and the functions that place
 * and write a line. The public functions do nothing but pair the session and the bordereau with
 * one of those forms and hand them to GeneraLlibresBorder. Claims and reserves share one row
 * writer, so a change to its columns alters both workbooks.
 */
#include "documents/BordereauxLlibres.h"

#include "documents/LlibreBorder.h"
#include "foundation/Documents.h"
#include "platform/office/XlsxSheet.h"

namespace {

// Columns A to E of every kind (A, the contract, is the caller's).
void escriuPeriode(XlsxSheet& full, int fila, const LiniaLlibreBorder& l)
{
    full.setValue({fila, 2}, l.Referencia);
    full.setValue({fila, 3}, DataLlibre(l.DataInicial));
    full.setValue({fila, 4}, DataLlibre(l.DataFinal));
    full.setValue({fila, 5}, PrimeraLinia(l.TexteVariable));
}

// Percentages are kept as whole numbers and written as fractions: 25 goes out as 0.25.
void escriuLiniaPrima(XlsxSheet& full, int fila, const LiniaLlibreBorder& l)
{
    escriuPeriode(full, fila, l);
    // The insured sum is optional; without one the cell is left untouched instead of receiving a
    // zero.
    if (l.SumaAssegurada) full.setValue({fila, 6}, l.SumaAssegurada->variant());
    full.setValue({fila, 7}, l.ImportTotal.variant());
    full.setValue({fila, 8}, l.Percentatge / 100);
    full.setValue({fila, 9}, l.ImportBorder.variant());
    // Both commissions are added before dividing: 20 and 2.5 give 22.5, written as 0.225. A null
    // intermediary commission adds nothing.
    double comissio = l.ComisioReasseguradora.toDouble();
    if (!l.ComisioDovrel.isNull()) comissio += l.ComisioDovrel.toDouble();
    full.setValue({fila, 10}, comissio / 100);
    full.setValue({fila, 11}, l.RetencioReasseguradora.variant());
    full.setValue({fila, 12}, (l.ImportBorder - l.RetencioReasseguradora).variant());
}

// Claims and reserves alike; column J is the template's.
void escriuLiniaSinistre(XlsxSheet& full, int fila, const LiniaLlibreBorder& l)
{
    escriuPeriode(full, fila, l);
    full.setValue({fila, 6}, l.ReferenciaSinistre);
    full.setValue({fila, 7}, DataLlibre(l.DataSinistre));
    full.setValue({fila, 8}, l.ImportTotal.variant());
    full.setValue({fila, 9}, l.Percentatge / 100);
    // Column 10 is skipped on purpose, so the amount net of the retention goes to column 11, not
    // 10.
    full.setValue({fila, 11}, (l.ImportBorder - l.RetencioReasseguradora).variant());
    full.setValue({fila, 12}, l.Concepte);
}

int capBloc(const LiniaLlibreBorder&)
{
    return 0;
}

// Settled lines give 0 and pending ones 1, matching the two entries of filesBlocs in the claims
// form.
int blocPendent(const LiniaLlibreBorder& l)
{
    return l.pendent ? 1 : 0;
}

int any(const LiniaLlibreBorder& l)
{
    return l.CodiAny;
}

using D = DadesConfiguracio;
const FormaLlibreBorder Primes{.tipusBorder = "P",
                               .nom = "BordereauxPrimes",
                               .carpeta = &D::DocBordereauxPrimes,
                               .filaData = 21,
                               .filesBlocs = {14},
                               .bloc = capBloc,
                               .grup = capBloc,
                               .escriuLinia = escriuLiniaPrima};
const FormaLlibreBorder Sinistres{.tipusBorder = "S",
                                  .nom = "BordereauxSinistres",
                                  .carpeta = &D::DocBordereauxSinistres,
                                  .filaData = 34,
                                  .filesBlocs = {16, 26},
                                  .bloc = blocPendent,
                                  .grup = any,
                                  .escriuLinia = escriuLiniaSinistre};
// Shares the claims' folder setting, so the different name is what tells the two workbooks apart
// there.
const FormaLlibreBorder Reserves{.tipusBorder = "R",
                                 .nom = "BordereauxReserves",
                                 .carpeta = &D::DocBordereauxSinistres,
                                 .filaData = 24,
                                 .filesBlocs = {16},
                                 .bloc = capBloc,
                                 .grup = any,
                                 .escriuLinia = escriuLiniaSinistre};

} // namespace

DocumentsFets GeneraBordereauxPrimes(Sessio& s, const BorderActual& border)
{
    return GeneraLlibresBorder(s, border, Primes);
}

DocumentsFets GeneraBordereauxSinistres(Sessio& s, const BorderActual& border)
{
    return GeneraLlibresBorder(s, border, Sinistres);
}

DocumentsFets GeneraBordereauxReserves(Sessio& s, const BorderActual& border)
{
    return GeneraLlibresBorder(s, border, Reserves);
}
