/*
 * Puts the password question of a new database into dialogs and passes it on, as a callback, to
 * the creation logic, which knows nothing of windows.
 */
#include "app/NovaBaseDades.h"

#include "app/ControlAcces.h"
#include "platform/Dialegs.h"

namespace {

// Each attempt waits on the person; a few are enough to mistype and retry.
constexpr int Intents = 3;

} // namespace

std::optional<QString> DemanaPasswordAdmin(Dialegs& d)
{
    // An empty password and a mismatch each use up an attempt; running out ends like giving up.
    for (int i = 0; i < Intents; ++i) {
        const auto primera =
            d.contrasenya("Contraseña del usuario ADMIN de la nueva base de datos:");
        if (!primera) return std::nullopt;
        if (PasswordSenseBlancsFinals(*primera).isEmpty()) {
            d.error("La contraseña no puede estar vacía");
            continue;
        }
        const auto segona = d.contrasenya("Repita la contraseña del usuario ADMIN:");
        if (!segona) return std::nullopt;
        // Compared and returned exactly as typed; CreaBaseDadesNova applies
        // PasswordSenseBlancsFinals later.
        if (*segona == *primera) return primera;
        d.error("Las contraseñas no coinciden");
    }
    return std::nullopt;
}

Result<bool> CreaBaseDadesNova(const ParametresConnexio& p, Dialegs& d,
                               const QString& passwordAdmin, Espera* espera)
{
    // The lambda picks the overload that takes a DemanaPasswordNova, so this does not call itself.
    return CreaBaseDadesNova(
        p, [&d] { return DemanaPasswordAdmin(d); }, passwordAdmin, espera);
}
