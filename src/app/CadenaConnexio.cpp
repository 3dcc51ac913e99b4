/*
 * Turns the stored settings into connection parameters, compares two sets of them and names the
 * keyring entry of the server password.
 */
#include "CadenaConnexio.h"

#include "foundation/Sessio.h"

ParametresConnexio ConstrueixCadenaConnexio(const DadesConfiguracio& d, const QString& nomMDB)
{
    ParametresConnexio p;
    if (d.BaseDeDades != MotorServidor) {
        p.motor = Motor::SQLite;
        p.fitxer = nomMDB;
        return p;
    }
    p.motor = Motor::PostgreSQL;
    p.servidor = d.Servidor;
    p.nomDades = d.NomDades;
    // The account is named with either login: the server's own authentication
    // (peer, GSSAPI, password file) still needs to know whose it is.
    p.usuari = d.Usuari;
    p.autenticacioServidor = d.AutenticacioWindows;
    // A password left out here stays empty in the parameters, and MateixaConnexio then compares it
    // as empty.
    if (!d.AutenticacioWindows && !d.Password.trimmed().isEmpty()) p.password = d.Password;
    return p;
}

bool MateixaConnexio(const ParametresConnexio& a, const ParametresConnexio& b)
{
    if (a.motor != b.motor) return false;
    // For a file only its path counts, compared as text; server fields are never filled in for
    // SQLite.
    if (a.motor == Motor::SQLite) return a.fitxer == b.fitxer;
    return a.servidor == b.servidor && a.nomDades == b.nomDades && a.usuari == b.usuari &&
           a.password == b.password && a.autenticacioServidor == b.autenticacioServidor;
}

QString ClauPasswordServidor(const DadesConfiguracio& d)
{
    // User "app" on server "srv1" gives "app@srv1". The database name is not part of it, so
    // databases on one server share the entry for that user.
    return d.Usuari + '@' + d.Servidor;
}

bool NecessitaPasswordServidor(const DadesConfiguracio& d)
{
    return d.BaseDeDades == MotorServidor && !d.AutenticacioWindows;
}
