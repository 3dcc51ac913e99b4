/*
 * Prepares a session for user ADMIN, on its own connection, with the given rights.
 */
#include "ServeisProva.h"

#include "foundation/Historic.h"

AmbSessio::AmbSessio(const QString& accessos)
{
    sessio.ConnexioBD = db.altra();
    sessio.AccessosPerfil = accessos;
    sessio.CodiUsuariActual = "ADMIN";
    CarregaTaulesHistoric(sessio);
}
