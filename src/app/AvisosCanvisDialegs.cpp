/*
 * Shows the notices of the logged-in user's seen changes, or the failure that prevented reading
 * them.
 */
#include "app/AvisosCanvis.h"

#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

void InformaCanvisVistos(Sessio& s)
{
    const Result<Notices> avisos = AvisosCanvisVistos(s.connexio(), s.CodiUsuariActual);
    if (avisos)
        s.dialegs.mostra(*avisos);
    else
        s.dialegs.mostra(avisos.failure());
}
