/*
 * Decides whether a user or a profile may be saved or deleted, and hands the reasons back without
 * showing them. The two save checks run to the end and gather every refusal, rewriting the code in
 * the caller's struct on the way; the delete checks stop at the first. Saving a profile relies on
 * the teUsuaris flag the caller filled in, while deleting one asks the database through
 * PerfilTeUsuaris.
 */
#include "ReglesAccessos.h"

#include "app/ControlAcces.h"
#include "db/Connexio.h"

const std::array<const char*, PosicionsAccessos> TitolsAccessos = {
    "Listas:",
    "Usuarios:",
    "Perfiles:",
    "Compañías:",
    "Cuentas financieras:",
    "Tablas auxiliares:",
    "Gestión del negocio:",
    "Bordereaux:",
    "Cartas de pago de primas:",
    "Cobrar/Pagar:",
    "Traspaso a C.G.",
    "Configuración General:",
    "Cuentas de Compañías:",
};

namespace {

bool esAdmin(const QString& codi)
{
    // Case and outer blanks are ignored, so " admin " counts as ADMIN too.
    return codi.trimmed().compare(CodiAdmin, Qt::CaseInsensitive) == 0;
}

// Gathers the refusals of checks that are all run, in their order.
class Comprovacio {
public:
    void refusa(const QString& text, Notice::Kind kind = Notice::Kind::Error)
    {
        refusos_ << Notice{kind, text};
    }
    const Notices& refusos() const { return refusos_; }

private:
    Notices refusos_;
};

// A code is kept upper-case and without blanks around it, as the login looks it up.
void normalitzaCodi(QString& codi)
{
    codi = codi.trimmed().toUpper();
}

bool escriptura(const PerfilEditat& p, int posicio)
{
    // A position past the end of lletres gives an empty string, which reads as no write access. A
    // lower-case "e" does not count either.
    return p.lletres.value(posicio).trimmed() == "E";
}

bool canviaCodi(const QString& codi, const QString& original)
{
    // An empty original marks a new record, which has no code to change. A stored "ana" saved as
    // "ANA" is no change.
    return !original.isEmpty() && codi.compare(original.trimmed(), Qt::CaseInsensitive) != 0;
}

} // namespace

Notices RefusosUsuari(UsuariEditat& u)
{
    Comprovacio c;
    if (u.codi.trimmed().isEmpty())
        c.refusa("Ha de asignar un Código de Usuario");
    else
        normalitzaCodi(u.codi);
    // The exact comparison is enough because the code was trimmed and upper-cased just above.
    if (u.codi == CodiAdmin && !esAdmin(u.perfil))
        c.refusa("No se puede modificar el perfil del usuario ADMIN");
    if (esAdmin(u.codiOriginal) && canviaCodi(u.codi, u.codiOriginal))
        c.refusa("No se puede cambiar el código del usuario ADMIN");
    // A password of blanks alone counts as none typed, and passes only when the row already holds
    // one.
    if (!u.contrasenya.trimmed().isEmpty()) {
        if (u.confirmacio.trimmed().isEmpty())
            c.refusa("Por favor, confirme la contraseña", Notice::Kind::Information);
        else if (PasswordSenseBlancsFinals(u.contrasenya) !=
                 PasswordSenseBlancsFinals(u.confirmacio))
            c.refusa("Error en la introducción de la contraseña");
    } else if (!u.teContrasenya) {
        c.refusa("Introduzca una contraseña");
    }
    if (!u.perfilTriat || u.perfil.isEmpty()) c.refusa("El perfil es obligatorio");
    return c.refusos();
}

Notices RefusosPerfil(PerfilEditat& p)
{
    Comprovacio c;
    if (p.codi.trimmed().isEmpty())
        c.refusa("Ha de asignar un Código de Perfil");
    else
        normalitzaCodi(p.codi);
    // Each position is refused on its own: ADMIN with "L" at indexes 0 and 3 gets two refusals,
    // naming "Listas:" and "Compañías:".
    for (int i = 0; i < PosicionsAccessos; ++i)
        if (p.codi == CodiAdmin && !escriptura(p, i))
            c.refusa("El perfil ADMIN sólamente puede tener privilegios de Escritura\r\n"
                     "Cambie la asignación de '" +
                     QString::fromUtf8(TitolsAccessos[i]) + "'");
    if (canviaCodi(p.codi, p.codiOriginal)) {
        // ADMIN is tested first, so a renamed ADMIN with users gives one refusal, not two.
        if (esAdmin(p.codiOriginal))
            c.refusa("No se puede cambiar el código del perfil ADMIN");
        else if (p.teUsuaris)
            c.refusa("No se puede cambiar el código del perfil porque tiene usuarios asociados");
    }
    return c.refusos();
}

QString AccessosPerfil(const PerfilEditat& p)
{
    QString drets;
    for (int i = 0; i < PosicionsAccessos; ++i)
        drets += escriptura(p, i) ? 'E' : 'L';
    return drets;
}

Result<bool> PerfilTeUsuaris(Connexio& c, const QString& codiPerfil)
{
    const Result<std::optional<QVariant>> usuari =
        c.cerca("SELECT 1 FROM Usuaris WHERE Perfil = ?", {codiPerfil});
    // A failed query is kept apart from an empty result; otherwise a profile in use could look
    // free to delete.
    if (!usuari) return usuari.failure();
    return usuari->has_value();
}

Result<> PotEsborrarUsuari(const QString& codi)
{
    if (esAdmin(codi)) return Failure("No se puede borrar el usuario ADMIN");
    return {};
}

Result<> PotEsborrarPerfil(Connexio& c, const QString& codi)
{
    if (esAdmin(codi)) return Failure("No se puede borrar el perfil ADMIN");
    const Result<bool> teUsuaris = PerfilTeUsuaris(c, codi);
    if (!teUsuaris) return teUsuaris.failure();
    if (*teUsuaris) return Failure("No se puede borrar el perfil porque tiene usuarios asociados");
    return {};
}
