/*
 * Shows the refusals of the rules and turns them into the answer a window needs to go on or stop.
 */
#include "app/ReglesAccessos.h"

#include "platform/Dialegs.h"

bool ValidaUsuari(UsuariEditat& u, Dialegs& d)
{
    const Notices refusos = RefusosUsuari(u);
    d.mostra(refusos);
    return refusos.isEmpty();
}

Result<QString> ValidaPerfil(PerfilEditat& p, Dialegs& d)
{
    const Notices refusos = RefusosPerfil(p);
    d.mostra(refusos);
    if (refusos.isEmpty()) return AccessosPerfil(p);
    QStringList texts;
    // Only the texts go into the failure.
    for (const Notice& n : refusos)
        texts << n.text;
    return Failure::refusos(texts);
}
