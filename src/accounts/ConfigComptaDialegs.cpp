/*
 * Hands the dialogs' password prompt to the DadesConnexioComptabilitat that takes a callback.
 */
#include "accounts/ConfigCompta.h"

#include "platform/Dialegs.h"

DadesComptabilitat DadesConnexioComptabilitat(const ConfigCompta& cfg, Clauer& clauer, Dialegs& d)
{
    return DadesConnexioComptabilitat(cfg, clauer, d.contrasenyes());
}
