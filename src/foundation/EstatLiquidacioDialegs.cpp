/*
 * Puts the outcome of the two-argument range check before the user: a failure becomes a message
 * and an empty optional.
 */
#include "EstatLiquidacio.h"

#include "platform/Dialegs.h"

std::optional<RangEstats> ComprovaRangEstats(int desde, int fins, Dialegs& d)
{
    const Result<RangEstats> rang = ComprovaRangEstats(desde, fins);
    if (!rang) {
        d.mostra(rang.failure());
        return std::nullopt;
    }
    return *rang;
}
