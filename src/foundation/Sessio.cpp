#include "Sessio.h"

QChar Sessio::permis(Area area) const
{
    const int i = int(area) - 1;
    return i < AccessosPerfil.size() ? AccessosPerfil.at(i).toUpper() : QChar('D');
}

bool Sessio::comprovaEscriure(Area area)
{
    if (potEscriure(area)) return true;
    dialegs.missatge("No tiene permiso para modificar estos datos", Dialegs::Icona::Error);
    return false;
}
