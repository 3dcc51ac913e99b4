/*
 * Ties a login form to the access check: success fills the session before the form closes, while a
 * refusal or a failure shows its message and starts the form again.
 */
#include "frmLogin.h"

#include "app/ControlAcces.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

namespace {

void comprovaLogin(FormulariLogin& f, Sessio& s, std::optional<quint8> mascara)
{
    const Result<std::optional<Acces>> acces =
        ComprovaAcces(s.connexio(), f.usuari(), f.password(), mascara);
    // Two levels are told apart: a failed result means the check itself could not be made, an
    // empty optional that no access was found for this user and password.
    if (acces && *acces) {
        s.CodiUsuariActual = (*acces)->CodiUsuari;
        s.AccessosPerfil = (*acces)->AccessosPerfil;
        f.accept();
        return;
    }
    if (acces)
        s.dialegs.error("Usuario/Password Incorrecto!");
    else
        s.dialegs.mostra(acces.failure());
    f.tornaAComencar();
}

} // namespace

void LligaLogin(FormulariLogin& formulari, Sessio& s)
{
    // The mask is worked out once, here; form and session are held by reference and must outlive
    // the handler.
    formulari.enAcceptar([&formulari, &s, mascara = MascaraPasswordAntic(s.NomAplicacio)] {
        comprovaLogin(formulari, s, mascara);
    });
}

frmLogin::frmLogin(Sessio& s, QWidget* parent)
    : FormulariLogin(parent)
{
    LligaLogin(*this, s);
}
