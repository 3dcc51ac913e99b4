#pragma once

#include "foundation/EstatLiquidacio.h"

class Dialegs;

// ComprovaRangEstats that tells the user of a range that runs backwards and
// gives nullopt.
std::optional<RangEstats> ComprovaRangEstats(int desde, int fins, Dialegs& d);
