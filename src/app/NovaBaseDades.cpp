#include "NovaBaseDades.h"

#include "app/ControlAcces.h"
#include "db/Connexio.h"
#include "db/CreaBaseDades.h"
#include "platform/Dialegs.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Each attempt waits on the person; a few are enough to mistype and retry.
constexpr int Intents = 3;

} // namespace

std::optional<QString> DemanaPasswordAdmin(Dialegs& d)
{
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
        if (*segona == *primera) return primera;
        d.error("Las contraseñas no coinciden");
    }
    return std::nullopt;
}

Result<bool> CreaBaseDadesNova(const ParametresConnexio& p, Dialegs& d,
                               const QString& passwordAdmin)
{
    if (p.motor == Motor::PostgreSQL && !NomBaseDadesValid(p.nomDades))
        return Failure("Nombre de base de datos no válido: " + p.nomDades);
    QString password = PasswordSenseBlancsFinals(passwordAdmin);
    if (password.isEmpty()) {
        const auto demanada = DemanaPasswordAdmin(d);
        if (!demanada) return false;
        password = PasswordSenseBlancsFinals(*demanada);
    }
    const bool fitxerNou = p.motor == Motor::SQLite && !QFileInfo::exists(p.fitxer);
    const Result<> creada = CreaBaseDades(p, password);
    if (creada) return true;
    // A file left half made would pass for the database at the next start.
    if (fitxerNou)
        for (const char* sufix : {"", "-wal", "-shm"})
            QFile::remove(p.fitxer + sufix);
    return creada.failure();
}

bool FaltaBaseDadesServidor(const ParametresConnexio& p)
{
    const Result<bool> existeix = ExisteixBaseDadesServidor(p);
    return existeix && !*existeix;
}

bool NomBaseDadesValid(const QString& nom)
{
    if (nom.trimmed().isEmpty() || nom.toUtf8().size() > 63) return false;
    for (const QChar c : nom)
        if (c.category() == QChar::Other_Control) return false;
    return true;
}
