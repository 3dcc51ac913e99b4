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
        (void)c_.executaOk("SELECT pg_advisory_unlock(?)", {ClauBloqueig});
}

QString BloqueigActualitzacio::fitxerBloqueig(const QString& baseDades)
{
    return baseDades + ".actualitzacio.lock";
}

bool BloqueigActualitzacio::intenta()
{
    if (fitxer_) return fitxer_->tryLock(0);
    return c_.valor("SELECT pg_try_advisory_lock(?)", {ClauBloqueig}).toBool();
}

bool BloqueigActualitzacio::pren(std::chrono::milliseconds espera)
{
    if (pres_) return true;
    const QDeadlineTimer limit(espera);
    while (!(pres_ = intenta()) && !limit.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, PausaMs);
        QThread::msleep(PausaMs);
    }
    return pres_;
}
