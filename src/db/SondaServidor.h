#pragma once

#include "db/Motor.h"
#include "platform/Espera.h"
#include "platform/Result.h"

#include <chrono>
#include <optional>

class QSocketNotifier;
struct pg_conn;

// Whether a PostgreSQL server takes a connection, asked without holding up
// the thread: libpq takes its connection's steps as its socket becomes ready,
// while the event loop runs on, so that the windows shown meanwhile paint and
// take a press. The connection is closed once the server has answered; the
// connection the program uses is opened after it. A host's name is looked up
// before the wait, as libpq does. Given up (cancela()), the wait ends at once.
class SondaServidor : public Espera {
public:
    explicit SondaServidor(ParametresConnexio p);
    ~SondaServidor() override;
    SondaServidor(const SondaServidor&) = delete;
    SondaServidor& operator=(const SondaServidor&) = delete;

    // Runs the event loop until the server took the connection (true) or
    // the wait was given up (false). A server that refused it, or did not
    // answer within `limit`, is a failure that names the server and says why.
    Result<bool> espera(std::chrono::milliseconds limit);
    // The server waited for, as its messages name it.
    QString nomServidor() const;

private:
    void segueix(int estat);
    void acaba(Result<bool> resultat);
    Failure rebuig() const;

    ParametresConnexio p_;
    pg_conn* conn_ = nullptr;
    QSocketNotifier* avis_ = nullptr;
    std::optional<Result<bool>> resultat_;
};
