#pragma once

#include "platform/Result.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

class QEventLoop;

// A wait that the person may give up. The one who waits runs the event loop
// through pausa(), so that the windows shown meanwhile paint and take a
// press; a window's Cancelar calls cancela(), which ends the pause at once
// and every pause after it. The window is the caller's: `mostra` is called
// once, when the first pause begins, so that a wait that never happens shows
// nothing.
class Espera : public QObject {
public:
    using Mostra = std::function<void(Espera&)>;

    explicit Espera(QString text, Mostra mostra = {});
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;

    // What is waited for, as the wait's window says it.
    const QString& text() const { return text_; }
    // Gives the wait up.
    void cancela();
    bool cancelada() const { return cancelada_; }
    // Runs the event loop for `durada`, or until the wait is given up or
    // desperta() is called; false once the wait has been given up.
    bool pausa(std::chrono::milliseconds durada);

    // Asks `prova` until it answers true, fails, `limit` has passed or the
    // wait is given up, pausing `interval` between the questions. True once
    // it answered true; false when the time ran out or the wait was given up.
    Result<bool> repeteix(std::chrono::milliseconds limit, std::chrono::milliseconds interval,
                          const std::function<Result<bool>()>& prova);

protected:
    // Ends the pause under way before its time.
    void desperta();

private:
    QString text_;
    Mostra mostra_;
    QEventLoop* bucle_ = nullptr;
    bool cancelada_ = false;
};
