#include "Oficina.h"

#include <cmath>

Centims arrodoneix(double centims)
{
    return Centims(std::floor(centims + 0.5));
}

double Contracte::colocat() const
{
    double s = 0;
    for (const Linia& l : linies)
        s += l.percentatge;
    return s;
}
