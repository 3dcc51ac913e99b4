#include "app/ReglesAccessos.h"

#include "platform/Dialegs.h"

bool ValidaUsuari(UsuariEditat& u, Dialegs& d)
{
    const Notices refusos = RefusosUsuari(u);
    d.mostra(refusos);
    return refusos.isEmpty();
}

bool ValidaPerfil(PerfilEditat& p, Dialegs& d, QString* accessos)
{
    const Notices refusos = RefusosPerfil(p);
    d.mostra(refusos);
    if (refusos.isEmpty() && accessos) *accessos = AccessosPerfil(p);
    return refusos.isEmpty();
}
