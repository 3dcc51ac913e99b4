/*
 * Sums the percentages of a contract's lines; without lines, 0.
 */
#include "Oficina.h"

double Contracte::colocat() const
{
    double s = 0;
    for (const Linia& l : linies)
        s += l.percentatge;
    return s;
}
