/*
 * Takes the data-access window's entries through checking, trying and saving. AcceptaConfiguracio
 * puts them into the session's settings first, because the steps after it read them there, and
 * puts the former ones back if the user gives up. A connection that changes, or any when none is
 * open, is tried, with an offer to create the database. Only then are the settings written, the
 * password going to the keyring and not among them.
 */
#include "ConfigAcces.h"

#include "app/CadenaConnexio.h"
#include "app/NovaBaseDades.h"
#include "app/NovaBaseDadesDialegs.h"
#include "app/Odbc.h"
#include "db/Connexio.h"
#include "foundation/Sessio.h"
#include "platform/Clauer.h"
#include "platform/Dialegs.h"
#include "platform/Registre.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool comprovaEntrades(Dialegs& d, const EntradesConfig& e)
{
    // A mismatch is refused outright, while a missing file is only asked about, since it may be
    // created later on.
    if (e.PasswordServidor2 != e.PasswordServidor) {
        d.error("Contraseñas de servidor distintas");
        return false;
    }
    if (e.tipus == 0 && !QFileInfo(e.Cami).isFile())
        return d.pregunta("La base de datos especificada no existe.\n¿Seguro que quiere seguir?",
                          Dialegs::No);
    return true;
}

void prenEntrades(DadesConfiguracio& c, const EntradesConfig& e)
{
    // `Cami` is not taken here: AcceptaConfiguracio stores it as `NomMDB` only at the end.
    c.BaseDeDades = TipusBaseDades.value(e.tipus);
    c.AutenticacioWindows = e.autenticacioServidor;
    c.Usuari = e.Usuari;
    c.Password = e.PasswordServidor;
    c.Servidor = e.Servidor;
    c.NomDades = e.BaseDades;
    c.CamiAccess = e.CamiAccess;
}

// Why the database cannot be worked on (empty when it can), and whether
// creating it mends that (ObreBaseDades). The connection opened to see is
// closed again.
struct Obertura {
    QString error;
    bool creable = false;
};

Obertura prova(const ParametresConnexio& p)
{
    const BaseDadesOberta obert = ObreBaseDades(p);
    if (obert.connexio) return {};
    return {obert.connexio.failure().message(), obert.creable};
}

QString obreOCrea(Dialegs& d, const ParametresConnexio& p)
{
    // An empty text means the database can be used, either because it opened or because it was
    // just created. If creating is declined or not carried through, the opening's own error is
    // returned; if it fails, the creation's.
    const auto [error, creable] = prova(p);
    if (!creable || !d.pregunta("¿Quiere crear la base de datos?")) return error;
    const Result<bool> creada = CreaBaseDadesNova(p, d, {});
    if (!creada) return creada.failure().message();
    if (!*creada) return error;
    d.informa("Base de datos creada");
    return {};
}

void ofereixOrigenODBC(Sessio& s)
{
    if (!s.dialegs.pregunta("¿Desea crear ahora el origen ODBC para estos datos?")) return;
    // These are already the entered values, as AcceptaConfiguracio fills the session's settings
    // before trying them.
    const DadesConfiguracio& c = s.config;
    const Result<OrigenODBCEscrit> creat = CreaOrigenODBCSistemaOUsuari(
        Motor::PostgreSQL, {s.NomAplicacio, c.Servidor, c.NomDades, c.Usuari});
    // A data source that cannot be made is only reported; the settings are saved all the same.
    if (!creat)
        s.dialegs.error("No se ha podido crear el origen ODBC.\n" + creat.failure().text());
    else if (!creat->sistema)
        s.dialegs.informa("El origen ODBC se ha creado solo para este usuario, en " +
                          QDir::toNativeSeparators(creat->fitxer) +
                          ": la lista de orígenes del sistema no se puede modificar sin permisos "
                          "de administrador.");
}

// Settings that `canvien` nothing are only tried: there is nothing to
// activate, nor a data source to make.
bool provaConnexio(Sessio& s, const ParametresConnexio& nova, bool canvien)
{
    // An error does not end the matter: the user may keep settings that do not open, for example
    // while the server is down, but the default answer is No.
    const QString error = obreOCrea(s.dialegs, nova);
    if (!error.isEmpty() &&
        !s.dialegs.pregunta(error + "\nNo se puede abrir la base de datos.\n¿Seguro que quiere "
                                    "guardar esta configuración?",
                            Dialegs::No))
        return false;
    if (!canvien) return true;
    s.dialegs.informa("Los cambios no se activarán hasta que reinicie el programa");
    if (nova.motor == Motor::PostgreSQL) ofereixOrigenODBC(s);
    return true;
}

void guardaPassword(Sessio& s, Clauer& clauer)
{
    const DadesConfiguracio& c = s.config;
    // A file database or the server's own authentication leaves the keyring as it is.
    if (!NecessitaPasswordServidor(c)) return;
    const QString clau = ClauPasswordServidor(c);
    // A blank password removes the entry, so that an old one is not used again for this user and
    // server.
    if (c.Password.trimmed().isEmpty())
        clauer.esborra(clau);
    else if (!clauer.desa(clau, c.Password))
        s.dialegs.informa("La contraseña del servidor no se ha podido guardar en el llavero del "
                          "sistema: se pedirá al conectar.");
}

void grava(Sessio& s, Clauer& clauer, const QString& nomMDB)
{
    const DadesConfiguracio& c = s.config;
    // Every value goes under the "Dades" section of the program's own settings.
    const auto escriu = [&](const QString& clau, const QString& valor) {
        Registre::GravaConfiguracio(true, s.NomAplicacio, "Dades", clau, valor);
    };
    escriu("BaseDeDades", c.BaseDeDades);
    escriu("AutenticacioWindows", c.AutenticacioWindows ? "1" : "0");
    escriu("Usuari", c.Usuari);
    guardaPassword(s, clauer);
    escriu("Servidor", c.Servidor);
    escriu("NomDades", c.NomDades);
    escriu("NomMDB", nomMDB);
    escriu("CamiAccess", c.CamiAccess);
}

} // namespace

bool AcceptaConfiguracio(Sessio& s, Clauer& clauer, const EntradesConfig& e)
{
    if (!comprovaEntrades(s.dialegs, e)) return false;
    // Must be copied before prenEntrades overwrites the settings: it serves both to build the
    // connection in use and to undo.
    const DadesConfiguracio copia = s.config;
    prenEntrades(s.config, e);
    // `NomMDB` still holds the old path here, so a different file shows up as a change.
    const ParametresConnexio enUs = ConstrueixCadenaConnexio(copia, s.NomMDB);
    const ParametresConnexio nova = ConstrueixCadenaConnexio(s.config, e.Cami);
    // With no connection open (the start-up's, which failed with these
    // settings) they are tried even unchanged, so that a database they name
    // that is missing or has no table may be created.
    const bool canvien = !MateixaConnexio(enUs, nova);
    // Unchanged settings with an open connection skip the trial but are still saved, since
    // `CamiAccess` may differ and is not part of the connection.
    if ((canvien || !s.ConnexioBD) && !provaConnexio(s, nova, canvien)) {
        s.config = copia;
        return false;
    }
    grava(s, clauer, e.Cami);
    // Set only after acceptance, as restoring `copia` would not bring back the old path.
    s.NomMDB = e.Cami;
    return true;
}
