#include "ReglesAccessos.h"

#include "app/ControlAcces.h"
#include "db/Connexio.h"
#include "platform/Dialegs.h"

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
    return codi.trimmed().compare(CodiAdmin, Qt::CaseInsensitive) == 0;
}

// Gathers the outcome of checks that are all run, each failure told at once.
class Comprovacio {
public:
    explicit Comprovacio(Dialegs& d)
        : d_(d)
    {
    }
    void refusa(const QString& text, Dialegs::Icona icona = Dialegs::Icona::Error)
    {
        d_.missatge(text, icona);
        ok_ = false;
    }
    bool ok() const { return ok_; }

private:
    Dialegs& d_;
    bool ok_ = true;
};

// A code is kept upper-case and without blanks around it, as the login looks it up.
void normalitzaCodi(QString& codi)
{
    codi = codi.trimmed().toUpper();
}

bool canviaCodi(const QString& codi, const QString& original)
{
    return !original.isEmpty() && codi.compare(original.trimmed(), Qt::CaseInsensitive) != 0;
}

} // namespace

bool ValidaUsuari(UsuariEditat& u, Dialegs& d)
{
    Comprovacio c(d);
    if (u.codi.trimmed().isEmpty())
        c.refusa("Ha de asignar un Código de Usuario");
    else
        normalitzaCodi(u.codi);
    if (u.codi == CodiAdmin && !esAdmin(u.perfil))
        c.refusa("No se puede modificar el perfil del usuario ADMIN");
    if (esAdmin(u.codiOriginal) && canviaCodi(u.codi, u.codiOriginal))
        c.refusa("No se puede cambiar el código del usuario ADMIN");
    if (!u.contrasenya.trimmed().isEmpty()) {
        if (u.confirmacio.trimmed().isEmpty())
            c.refusa("Por favor, confirme la contraseña", Dialegs::Icona::Informacio);
        else if (PasswordSenseBlancsFinals(u.contrasenya) !=
                 PasswordSenseBlancsFinals(u.confirmacio))
            c.refusa("Error en la introducción de la contraseña");
    } else if (!u.teContrasenya) {
        c.refusa("Introduzca una contraseña");
    }
    if (!u.perfilTriat || u.perfil.isEmpty()) c.refusa("El perfil es obligatorio");
    return c.ok();
}

bool ValidaPerfil(PerfilEditat& p, Dialegs& d, QString* accessos)
{
    Comprovacio c(d);
    if (p.codi.trimmed().isEmpty())
        c.refusa("Ha de asignar un Código de Perfil");
    else
        normalitzaCodi(p.codi);
    QString drets;
    for (int i = 0; i < PosicionsAccessos; ++i) {
        const bool escriptura = p.lletres.value(i).trimmed() == "E";
        drets += escriptura ? 'E' : 'L';
        if (p.codi == CodiAdmin && !escriptura)
            c.refusa("El perfil ADMIN sólamente puede tener privilegios de Escritura\r\n"
                     "Cambie la asignación de '" +
                     QString::fromUtf8(TitolsAccessos[i]) + "'");
    }
    if (canviaCodi(p.codi, p.codiOriginal)) {
        if (esAdmin(p.codiOriginal))
            c.refusa("No se puede cambiar el código del perfil ADMIN");
        else if (p.teUsuaris)
            c.refusa("No se puede cambiar el código del perfil porque tiene usuarios asociados");
    }
    if (c.ok() && accessos) *accessos = drets;
    return c.ok();
}

bool PerfilTeUsuaris(Connexio& c, const QString& codiPerfil)
{
    return c.valor("SELECT 1 FROM Usuaris WHERE Perfil = ?", {codiPerfil}).isValid();
}

bool PotEsborrarUsuari(const QString& codi, Dialegs& d)
{
    if (!esAdmin(codi)) return true;
    d.missatge("No se puede borrar el usuario ADMIN", Dialegs::Icona::Error);
    return false;
}

bool PotEsborrarPerfil(Connexio& c, const QString& codi, Dialegs& d)
{
    if (esAdmin(codi)) {
        d.missatge("No se puede borrar el perfil ADMIN", Dialegs::Icona::Error);
        return false;
    }
    if (PerfilTeUsuaris(c, codi)) {
        d.missatge("No se puede borrar el perfil porque tiene usuarios asociados",
                   Dialegs::Icona::Error);
        return false;
    }
    return true;
}
