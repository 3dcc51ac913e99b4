/*
 * Reads, stores and deletes secrets in the desktop's keyring, turning QtKeychain's asynchronous
 * jobs into blocking calls. Each method prepares a job for the service name and key, and executa
 * runs a local event loop until the job finishes or the time is up.
 */
#include "Clauer.h"

#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <qt6keychain/keychain.h>

namespace {

// A desktop without a keyring daemon may never answer: the wait is bounded.
// The job deletes itself when it ends, so a late answer finds nothing of ours.
constexpr int EsperaMaxima = 10000;

bool executa(QKeychain::Job* job, const std::function<void(QKeychain::Job*)>& resultat = {})
{
    bool ok = false;
    QEventLoop loop;
    // The loop is the connection's context object, so the connection ends with it and a late
    // finish cannot reach the locals captured by reference.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* j) {
        ok = j->error() == QKeychain::NoError;
        if (ok && resultat) resultat(j);
        loop.quit();
    });
    // When the time runs out ok is still false, so the caller sees a failure.
    QTimer::singleShot(EsperaMaxima, &loop, &QEventLoop::quit);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->start();
    loop.exec();
    return ok;
}

} // namespace

std::optional<QString> ClauerSistema::llegeix(const QString& clau)
{
    auto* job = new QKeychain::ReadPasswordJob(servei_);
    job->setKey(clau);
    QString secret;
    const bool ok = executa(job, [&](QKeychain::Job* j) {
        secret = static_cast<QKeychain::ReadPasswordJob*>(j)->textData();
    });
    // An empty secret that was read comes back as an empty string, distinct from nullopt.
    return ok ? std::optional<QString>(secret) : std::nullopt;
}

bool ClauerSistema::desa(const QString& clau, const QString& secret)
{
    auto* job = new QKeychain::WritePasswordJob(servei_);
    job->setKey(clau);
    job->setTextData(secret);
    return executa(job);
}

void ClauerSistema::esborra(const QString& clau)
{
    auto* job = new QKeychain::DeletePasswordJob(servei_);
    job->setKey(clau);
    executa(job);
}

// Created at the first call and shared by all later ones.
Clauer& ClauerDelPrograma()
{
    static ClauerSistema clauer("Kelto Dovrel");
    return clauer;
}
