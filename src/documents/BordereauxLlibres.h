#pragma once

#include "documents/DocumentsBorder.h"

// The bordereau workbooks of the bordereau and its sisters of its type and
// branch, one per reinsurer and intermediary, from the templates
// BordereauxPrimes, BordereauxSinistres and BordereauxReserves: the
// premiums; the claims, settled then pending; the claim reserves.
DocumentsFets GeneraBordereauxPrimes(Sessio& s, const BorderActual& border);
DocumentsFets GeneraBordereauxSinistres(Sessio& s, const BorderActual& border);
DocumentsFets GeneraBordereauxReserves(Sessio& s, const BorderActual& border);
