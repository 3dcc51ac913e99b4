#include "Bloqueig.h"

#include "db/Connexio.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace {

// The advisory lock's key, the same for every workstation of a database.
constexpr qint64 ClauBloqueig = 0x446f7672656c4155; // "DovrelAU"
constexpr int PausaMs = 200;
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
    if (fitxer_) {
        if (fitxer_->tryLock(0)) return true;
        if (fitxer_->error() == QLockFile::LockFailedError) return false;
        return Failure("No se puede crear el fichero de bloqueo " +
                       fitxerBloqueig(c_.parametres().fitxer));
    }
    const Result<std::optional<QVariant>> pres =
        c_.cerca("SELECT pg_try_advisory_lock(?)", {ClauBloqueig});
    if (!pres) return pres.failure();
    return pres->value_or(false).toBool();
}

Result<bool> BloqueigActualitzacio::pren(std::chrono::milliseconds espera)
{
    if (pres_) return true;
    const QDeadlineTimer limit(espera);
    for (;;) {
        const Result<bool> pres = intenta();
        if (!pres) return pres;
        pres_ = *pres;
        if (pres_ || limit.hasExpired()) return pres_;
        QCoreApplication::processEvents(QEventLoop::AllEvents, PausaMs);
        QThread::msleep(PausaMs);
    }
}
