#pragma once

#include "db/Import.h"

#include <QDate>
#include <QString>
#include <optional>

// The office's formulas for the three calculators of the utilities menu. The
// figures are those the windows show, read back from their boxes (amounts to
// the cent, rates to four decimals), so that a result agrees with what the
// user reads. Amounts are exact Imports; rates and percentages are doubles,
// and every amount worked out from them is rounded once, to the cent, as
// ArrodoneixDosDecimals rounds. A result beyond what an Import holds throws
// ErrorImport.

// What a calculator box or result holds: an amount whose zero shows as a
// blank, an amount whose zero shows as one, or a rate.
enum class Contingut { Import, ImportAmbZero, Taxa };

// The amount a box holds, read back from its text as shown; a blank is how a
// zero shows, so it reads 0. nullopt when the text is no amount.
std::optional<Import> ImportDeCaixa(const QString& text);
// The rate a box holds; nullopt when the text is no number, a blank included.
std::optional<double> LlegeixTaxa(const QString& text);
// An amount rounded to the cent, "#,##0.00 €" with a minus sign when
// negative, its zero as the content says.
QString TextImport(Contingut contingut, Import valor);
// A rate, "#0.0000".
QString TextTaxa(double valor);
// What a box shows once it is left: its number again in its format; nullopt
// when it holds none, and the text stays as typed.
std::optional<QString> TextCaixa(Contingut contingut, const QString& text);

// Days from the first to the last day, both counted (the last day minus the
// first, plus one: an earlier last day counts less than one); nullopt unless
// both are dates.
std::optional<int> DiesPeriode(const QDate& primer, const QDate& darrer);

// A rate's unit: per cent or per mille.
enum class Unitat { PerCent, PerMil };

// What a prorata premium is worked out from.
struct DadesProrrata {
    Import capital; // at 100%
    double taxa = 0;
    Unitat unitatTaxa = Unitat::PerCent;
    double recarrec = 0; // surcharge on the premium
    Unitat unitatRecarrec = Unitat::PerCent;
    double colocacio = 100; // placement share, per cent
    int diesReferencia = 0; // of the period the rate was quoted for
    int diesNou = 0;        // of the period covered
};

struct Prorrata {
    double taxa = 0; // the rate for the period covered, in the rate's unit
    Import prima;    // with the surcharge, at the placement share
    Import capital;  // for the period covered, at the placement share
};

// A reference period of no days prorates everything to 0.
Prorrata CalculProrrata(const DadesProrrata& d);

// The percentage of what remains of the premiums after claims and costs; 0
// when nothing remains. Any percentage is taken, also one outside 0 to 100.
Import CalculProfit(Import primes, Import sinistres, Import despeses, double percentatge);

// A ceded premium and its commission rates, per cent.
struct DadesDiferencies {
    Import primaCedida;
    double taxaCedent = 0;
    double taxaCorretatge = 0; // the office's own
    double taxaTotal = 0;
};

// Every amount to the cent, as shown; the net premiums are the ceded premium
// less the commission as shown.
struct Diferencies {
    Import comissioCedent;
    Import primaNeta;
    Import corretatge;
    Import comissioTotal;
    Import primaNetaReasseguro;
};

Diferencies CalculDiferencies(const DadesDiferencies& d);

// How the movement editor opens the calculators of prorated premium and of
// profit commission: as they are, with nothing to start from.
struct OberturaProrrata {
    static constexpr const char* Nom = "frmProrrata";
};
struct OberturaProfit {
    static constexpr const char* Nom = "frmProfit";
};
