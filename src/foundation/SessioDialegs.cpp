/*
 * Shows the user the refusal of a write right and returns the answer as a bool.
 */
#include "SessioDialegs.h"

#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

bool ComprovaEscriure(Sessio& s, Area area)
{
    const Result<> permis = s.permisEscriure(area);
    if (!permis) s.dialegs.mostra(permis.failure());
    return permis.ok();
}
