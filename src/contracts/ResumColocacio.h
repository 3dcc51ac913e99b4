#pragma once

#include "db/Import.h"
#include "platform/Result.h"

#include <QColor>
#include <QList>
#include <QString>

class Connexio;

// One slice of the placement pie and its legend line: a placement line's part
// of the order. Start and size are in percent of the full circle.
struct Porcio {
    QColor color;
    float inici = 0;
    float mida = 0;
    QString text; // "60,0000%: " and the name of the line
};

// What the placement lines of a contract make of its header: the figures
// written while editing and the slices drawn in every mode.
struct ResumColocacio {
    double Colocat = 0;       // the sum of the shares
    Import ImportCorretatge;  // the office's commission amount
    double Corretatge = 0;    // the office's commission rate
    double ComisioCedent = 0; // the commission passed to the cedent, weighted by share
    double ComisioDovrel = 0; // the producing intermediary's commission, weighted by share
    Import PrimaOrdre;        // the premium of the order
    QList<Porcio> porcions;   // the ten largest lines, largest first
};

// How many lines the pie shows; the rest count in the figures only.
inline constexpr int MaxPorcions = 10;

// The colour of the slice of the line at that position (0-based, below
// MaxPorcions): the office's ten colours.
QColor ColorPorcio(int posicio);

// The summary of the placement of contract `codi` with that order (percent)
// and total premium. A premium of 0 takes 100 as its base, so that the rate
// still comes out while the amount is 0; an order of 0 gives the figures and
// no slice. Null shares and commissions count 0. Fails when the lines cannot
// be read or an amount leaves the range.
Result<ResumColocacio> CalculaResumColocacio(Connexio& c, const QString& codi, double ordre,
                                             Import prima);
