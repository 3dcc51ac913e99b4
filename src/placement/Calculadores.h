#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The office's formulas for the three calculators of the utilities menu. The
// figures are those the windows show, read back from their boxes (amounts to
// the cent, rates to four decimals), so that a result agrees with what the
// user reads; the arithmetic is in double precision.
//
// Amounts enter through LlegeixCaixa and leave through TextCaixa, and the
// only sums of amounts are CalculProfit's base and CalculDiferencies' net
// premiums: the places to change when amounts become the fixed-point Import.

// What a calculator box or result holds: an amount whose zero shows as a
// blank, an amount whose zero shows as one, or a rate.
enum class Contingut { Import, ImportAmbZero, Taxa };

// The number a box holds, read back from its text as shown; nullopt when the
// text is not a number. A blank amount box is how a zero shows, so it reads 0.
std::optional<double> LlegeixCaixa(Contingut contingut, const QString& text);
// The number in the box's format: an amount rounded to the cent, "#,##0.00 €"
// with a minus sign when negative; a rate "#0.0000".
QString TextCaixa(Contingut contingut, double valor);

// Days from the first to the last day, both counted (the last day minus the
// first, plus one: an earlier last day counts less than one); nullopt unless
// both are dates.
std::optional<int> DiesPeriode(const QDate& primer, const QDate& darrer);

// A rate's unit: per cent or per mille.
enum class Unitat { PerCent, PerMil };

// What a prorata premium is worked out from.
struct DadesProrrata {
    double capital = 0; // at 100%
    double taxa = 0;
    Unitat unitatTaxa = Unitat::PerCent;
    double recarrec = 0; // surcharge on the premium
    Unitat unitatRecarrec = Unitat::PerCent;
    double colocacio = 100; // placement share, per cent
    int diesReferencia = 0; // of the period the rate was quoted for
    int diesNou = 0;        // of the period covered
};

struct Prorrata {
    double taxa = 0;    // the rate for the period covered, in the rate's unit
    double prima = 0;   // with the surcharge, at the placement share
    double capital = 0; // for the period covered, at the placement share
};

// A reference period of no days prorates everything to 0.
Prorrata CalculProrrata(const DadesProrrata& d);

// The percentage of what remains of the premiums after claims and costs; 0
// when nothing remains. Any percentage is taken, also one outside 0 to 100.
double CalculProfit(double primes, double sinistres, double despeses, double percentatge);

// A ceded premium and its commission rates, per cent.
struct DadesDiferencies {
    double primaCedida = 0;
    double taxaCedent = 0;
    double taxaCorretatge = 0; // the office's own
    double taxaTotal = 0;
};

// Every amount to the cent, as shown; the net premiums are the ceded premium
// less the commission as shown.
struct Diferencies {
    double comissioCedent = 0;
    double primaNeta = 0;
    double corretatge = 0;
    double comissioTotal = 0;
    double primaNetaReasseguro = 0;
};

Diferencies CalculDiferencies(const DadesDiferencies& d);
