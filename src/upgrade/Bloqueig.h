#pragma once

#include "platform/Result.h"

#include <QLockFile>
#include <chrono>
#include <memory>

class Connexio;
class Espera;

// One workstation at a time upgrades a database. On PostgreSQL an advisory
// lock of the session, which the server frees if the program dies; on SQLite
// a lock file beside the database, which is taken over when the process that
// left it on this workstation is gone, or after an hour from another one.
// Held until it is destroyed.
class BloqueigActualitzacio {
public:
    explicit BloqueigActualitzacio(Connexio& c);
    ~BloqueigActualitzacio();
    BloqueigActualitzacio(const BloqueigActualitzacio&) = delete;
    BloqueigActualitzacio& operator=(const BloqueigActualitzacio&) = delete;

    // Tries until `limit` has passed, letting the window events run between
    // tries (through `espera`, which the person may give up). True when this
    // workstation holds the lock, false when another one kept it or the wait
    // was given up; the failure when the lock could not be asked for.
    Result<bool> pren(std::chrono::milliseconds limit, Espera* espera = nullptr);
    bool pres() const { return pres_; }

    // The lock file of a SQLite database file.
    static QString fitxerBloqueig(const QString& baseDades);

private:
    Result<bool> intenta();

    Connexio& c_;
    std::unique_ptr<QLockFile> fitxer_;
    bool pres_ = false;
};
