/*
 * Runs the upgrade with the session's dialogs asking its question and showing its failure, and
 * returns a refusal or a failure alike as false.
 */
#include "app/Actualitzacio.h"

#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

bool ActualitzaVersio(Sessio& s, bool BuidaComuns, FasesActualitzacio& fases)
{
    const Result<bool> feta = ActualitzaVersio(s, BuidaComuns, fases, s.dialegs.asks());
    if (!feta) s.dialegs.mostra(feta.failure());
    return feta && *feta;
}
