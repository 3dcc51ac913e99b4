#pragma once

#include "accounts/ConnexioComptabilitat.h"

class Clauer;
class Dialegs;
struct ConfigCompta;

// DadesConnexioComptabilitat asking for a missing password with the dialogs'
// own input box. For windows only: logic takes a DemanaContrasenya.
DadesComptabilitat DadesConnexioComptabilitat(const ConfigCompta& cfg, Clauer& clauer, Dialegs& d);
