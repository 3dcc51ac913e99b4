/*
 * Works out the user's rights at an area from the letters of the profile.
 */
#include "Sessio.h"

QChar Sessio::permis(Area area) const
{
    // Areas count from 1 and letters from 0: Usuaris (2) reads position 1. A profile too short for
    // the area gives 'D'.
    const int i = int(area) - 1;
    return i < AccessosPerfil.size() ? AccessosPerfil.at(i).toUpper() : QChar('D');
}

Result<> Sessio::permisEscriure(Area area) const
{
    if (potEscriure(area)) return {};
    return Failure(MissatgeSensePermis);
}
