/*
 * Keeps the event loop running during a wait, in pauses that cancela or desperta can cut short.
 */
#include "Espera.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <utility>

Espera::Espera(QString text, Mostra mostra)
    : text_(std::move(text))
    , mostra_(std::move(mostra))
{
}

void Espera::cancela()
{
    cancelada_ = true;
    desperta();
}

void Espera::desperta()
{
    if (bucle_) bucle_->quit();
}

bool Espera::pausa(std::chrono::milliseconds durada)
{
    // The callback is taken out before it is called, so it runs once even if it starts a pause
    // itself.
    if (mostra_) std::exchange(mostra_, {})(*this);
    // Tested after the callback, which may already have given the wait up.
    if (cancelada_) return false;
    QEventLoop bucle;
    QTimer::singleShot(durada, &bucle, &QEventLoop::quit);
    // Set only while the loop runs, as it points to a local; outside a pause desperta finds null
    // and does nothing.
    bucle_ = &bucle;
    bucle.exec();
    bucle_ = nullptr;
    return !cancelada_;
}

Result<bool> Espera::repeteix(std::chrono::milliseconds limit, std::chrono::milliseconds interval,
                              const std::function<Result<bool>()>& prova)
{
    const QDeadlineTimer fi(limit);
    for (;;) {
        const Result<bool> resposta = prova();
        // The question comes before the time check, so it is asked at least once, even with a
        // limit of zero.
        if (!resposta || *resposta || fi.hasExpired()) return resposta;
        if (!pausa(interval)) return false;
    }
}
