#include "SessioDialegs.h"

#include "foundation/Sessio.h"

bool ComprovaEscriure(Sessio& s, Area area)
{
    const Result<> permis = s.permisEscriure(area);
    if (!permis) s.dialegs.mostra(permis.failure());
    return permis.ok();
}
