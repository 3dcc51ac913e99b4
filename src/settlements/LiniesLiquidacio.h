#pragma once

#include "bordereaux/CanviLinies.h"
#include "bordereaux/LiniesBorder.h"
#include "db/Import.h"
#include "db/Sentencia.h"

#include <QStringList>
#include <QVariant>

class Dialecte;

// The lines of a settlement entry as its grid shows them: each line with its
// breakdown row, movement and contract, and four amount concepts (ceded
// amount, commission, net amount, office's commission) in four kinds each;
// the net amounts are computed by the statement.

// The 16 amount columns in the grid's order: for each concept Original,
// Esperado, Recibido and Diferencia.
const QList<ColumnaImport>& ColumnesImportLiquidacio();

// MovimentsFinancersDetall by CodiBanc and NumApunt; the received amounts of
// grid columns 20, 24 and 32 (ceded amount, commission, office's commission).
const TaulaLinies& TaulaLiquidacions();
inline LiniesCapcalera LiniesApunt(const QVariant& codiBanc, const QVariant& numApunt)
{
    return {&TaulaLiquidacions(), {codiBanc, numApunt}};
}

// What the grids of both kinds of settlement begin with: the line's key in
// its entry (hidden), "V", the movement as ColumnesMoviment gives it, its
// date and its concept.
QList<ColumnaLinia> ColumnesApunt(const QString& titolPolissa);
// The 18 columns before the amounts: those, then the claim, the companies
// and the movement's total.
const QList<ColumnaLinia>& ColumnesDetall();
// Columns 0 to 6 stay in place when the grid scrolls sideways; column 3 is "V".
inline constexpr int ColumnesFixesDetall = 7;
inline constexpr int ColumnaVerificatDetall = 3;

// The captions of the sort list, in its order.
const QStringList& OrdresDetall();

// Whether an entry of the company kind `tipusCia` settles the cedent side
// ("C" or "D"): its lines' other company is the reinsurer.
bool CostatCedent(const QString& tipusCia);

// The lines of the entry (`codiBanc`, `numApunt`) sorted by the entry `ordre`
// of the sort list (by contract code when out of range); the company kind
// decides the two orders by the other side's names.
Sentencia ConsultaDetall(const Dialecte& d, qint64 codiBanc, qint64 numApunt,
                         const QString& tipusCia, int ordre);

// The settlement types, as the entry stores them.
enum TipusLiquidacio { Standard = 0, CompteCorrentCedent = 1, CompteCorrentReasseguradora = 2 };

// Whether a share of a movement settled by `tipusLiquidacio` passes nothing
// through the office: by current account the cedent and the reinsurer
// settle the share between themselves and only the office's brokerage on it
// (`corretatge`) is settled with the office, so that a share without one (a
// claim, a reserve, a premium whose two commissions are equal) has no
// settlement line.
bool NoPassaPerOficina(int tipusLiquidacio, Import corretatge);

// What a bordereau line of a movement settled by `tipusLiquidacio` leaves
// owed between the office and one side of its share (the cedent's, or the
// reinsurer's), positive where that side owes the office, from the line's
// received amounts as the bordereau keeps them (the movement's sign already
// on them) and its kind (`primes` for a premium bordereau). Settled through
// the office, the side's own net: a premium the cedent's side owes less its
// commission and the reinsurer's side is owed less its own, a claim or a
// reserve the other way round. By current account the two sides settle the
// share between themselves and only the office's brokerage passes through
// it, owed by the side whose account it is (the cedent's side on the
// cedent's, the reinsurer's on the reinsurer's); nothing at all where
// NoPassaPerOficina.
Import SaldoTecnicBorder(bool costatCedent, int tipusLiquidacio, bool primes, Import import,
                         Import retencioCedent, Import retencioReasseguradora);

// The sums of the lines the header shows beside the typed totals: the total
// (received share less commission for a standard settlement, the received
// office's commission for the other two types), the commission and the
// office's commission, from the running totals of the 16 amount columns.
struct Registres {
    Import total, retencio, corretatge;
};
Registres RegistresDetall(const TotalsLinies& totals, int tipusLiquidacio);
// The same from the sums of the received amounts: from one line's own, its
// total is the money that line moved with the company.
Registres RegistresDeSumes(Import import, Import retencio, Import corretatge, int tipusLiquidacio);
