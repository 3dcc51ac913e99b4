#include "Bloqueig.h"

#include "db/Connexio.h"
#include "platform/Espera.h"
#include "platform/Fitxers.h"

namespace {

// The advisory lock's key, the same for every workstation of a database.
constexpr qint64 ClauBloqueig = 0x446f7672656c4155; // "DovrelAU"
constexpr std::chrono::milliseconds PausaBloqueig(200);
constexpr int CaducitatMs = 60 * 60 * 1000;

} // namespace

BloqueigActualitzacio::BloqueigActualitzacio(Connexio& c)
    : c_(c)
{
    if (c.motor() == Motor::SQLite) {
        fitxer_ = std::make_unique<QLockFile>(fitxerBloqueig(c.parametres().fitxer));
        fitxer_->setStaleLockTime(CaducitatMs);
    }
}

BloqueigActualitzacio::~BloqueigActualitzacio()
{
    if (!pres_) return;
    if (fitxer_)
        fitxer_->unlock();
    else // the server lets the lock go with the session anyway
        (void)c_.escriu("SELECT pg_advisory_unlock(?)", {ClauBloqueig});
}

QString BloqueigActualitzacio::fitxerBloqueig(const QString& baseDades)
{
    return baseDades + ".actualitzacio.lock";
}

// Only a lock that another holder keeps is "not taken": a lock file that
// cannot be made, or a query the server refuses, is a failure.
Result<bool> BloqueigActualitzacio::intenta()
{
    if (fitxer_) return IntentaBloqueig(*fitxer_);
    const Result<std::optional<QVariant>> pres =
        c_.cerca("SELECT pg_try_advisory_lock(?)", {ClauBloqueig});
    if (!pres) return pres.failure();
    return pres->value_or(false).toBool();
}

Result<bool> BloqueigActualitzacio::pren(std::chrono::milliseconds limit, Espera* espera)
{
    if (pres_) return true;
    Espera senseFinestra({});
    const Result<bool> pres =
        (espera ? *espera : senseFinestra).repeteix(limit, PausaBloqueig, [this] {
            return intenta();
        });
    pres_ = pres && *pres;
    return pres;
}
