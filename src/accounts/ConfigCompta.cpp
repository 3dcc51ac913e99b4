/*
 * Reads and saves the accounting settings through one table, ClausCompta, that ties a stored key
 * to its member and default, so a new setting needs a member and a row there. The password travels
 * apart from ConfigCompta: DesaConfigCompta puts it in the keyring, and DadesConnexioComptabilitat
 * takes it from there or asks for it when building the login.
 */
#include "accounts/ConfigCompta.h"

#include "platform/Clauer.h"
#include "db/Connexio.h"
#include "foundation/Registres.h"

#include <QSqlQuery>

namespace {

// Each key with its member and default, in the order they are saved.
struct ClauCompta {
    const char* clau;
    QString ConfigCompta::*membre;
    const char* perDefecte;
};
// A null default stands for the data folder, known only at run time; "" is a real default, an
// empty text.
constexpr ClauCompta ClausCompta[] = {
    {"ComptaPrograma", &ConfigCompta::Programa, "Personalizado 1"},
    {"ComptaDigits", &ConfigCompta::Digits, "8"},
    {"ComptaServidor", &ConfigCompta::Servidor, ""},
    {"ComptaBD", &ConfigCompta::BD, "Mirvalda"},
    {"ComptaUsuari", &ConfigCompta::Usuari, ""},
    {"ComptaEmpresa", &ConfigCompta::Empresa, ""},
    {"ComptaCami", &ConfigCompta::Cami, nullptr},
    {"ComptaCComis", &ConfigCompta::CComis, "8"},
    {"ComptaCIRPF", &ConfigCompta::CIRPF, "8"},
};

QString perDefecte(const ClauCompta& k, const QString& carpetaDades, LectorCompta lector)
{
    if (lector == LectorCompta::Traspas && k.membre == &ConfigCompta::BD) return {};
    return k.perDefecte ? QString::fromUtf8(k.perDefecte) : carpetaDades;
}

} // namespace

const QStringList& DigitsComptables()
{
    static const QStringList digits = {"7", "8", "9", "10", "11", "12", "13", "14", "15"};
    return digits;
}

Result<ConfigCompta> ConfiguracioCompta(Connexio& c, const QString& carpetaDades,
                                        LectorCompta lector)
{
    ConfigCompta cfg;
    for (const ClauCompta& k : ClausCompta) {
        const Result<std::optional<QString>> desat = Parametre(c, k.clau);
        if (!desat) return desat.failure();
        // The default replaces a missing key only; one stored with an empty value keeps it.
        cfg.*k.membre = desat->value_or(perDefecte(k, carpetaDades, lector));
    }
    // An empty code is stored as one blank, which would take a digit of the
    // stamp's number.
    cfg.Empresa = cfg.Empresa.trimmed();
    return cfg;
}

bool EmpresaValida(const QString& empresa)
{
    return empresa.trimmed().size() <= LlargadaMaximaEmpresa;
}

Result<> DesaConfigCompta(Connexio& c, Clauer& clauer, ConfigCompta& cfg,
                          const QString& contrasenya, Notices& avisos)
{
    const auto atura = [&avisos](const Failure& f, Notice::Kind kind) {
        avisos << Notice{kind, f.message()};
        return f;
    };
    // The first key that fails ends the save before the password is touched. No transaction is
    // opened here, so undoing the keys already written is up to the caller.
    for (const ClauCompta& k : ClausCompta)
        if (Result<> desat = DesaParametre(c, k.clau, cfg.*k.membre); !desat)
            return atura(desat.failure(), Notice::Kind::Plain);
    // A keyring that refuses is told but does not stop the save, which goes on to the delete
    // below.
    if (!contrasenya.isEmpty() && !clauer.desa(ClauContrasenyaComptabilitat, contrasenya))
        avisos << Notice{Notice::Kind::Information,
                         "La contraseña de contabilidad no se ha podido guardar en el llavero del "
                         "sistema: se pedirá al traspasar."};
    // Told, so that a password left in the clear is not taken for gone.
    if (Result<> esborrat = c.escriu("Delete From Configuracio Where Parametre = ?",
                                     {ClauContrasenyaComptabilitat});
        !esborrat)
        return atura(esborrat.failure(), Notice::Kind::Error);
    return {};
}

DadesComptabilitat DadesConnexioComptabilitat(const ConfigCompta& cfg, Clauer& clauer,
                                              const DemanaContrasenya& demana)
{
    DadesComptabilitat dades{cfg.Servidor.trimmed(), cfg.BD.trimmed(), cfg.Usuari.trimmed(), {}};
    // A stored password wins even when it is empty. The question is put only when the keyring
    // gives none and a user is named, and cancelling it leaves the password empty.
    if (const std::optional<QString> desada = clauer.llegeix(ClauContrasenyaComptabilitat))
        dades.contrasenya = *desada;
    else if (!dades.usuari.isEmpty())
        dades.contrasenya = demana("Contraseña del usuario " + dades.usuari +
                                   " en el servidor de contabilidad " + dades.servidor + ":")
                                .value_or(QString());
    return dades;
}
