#pragma once

#include <QString>
#include <future>
#include <optional>
#include <thread>

struct ParametresConnexio;

// Another user, on a connection of its own, takes the next contract risk
// number and gives it to a contract header "ALTRE"; it holds the number (its
// transaction open) a moment after telling it, so that a taker meanwhile
// must wait for it. Starts at construction; the destructor waits for the end.
class AltreUsuariRisc {
public:
    explicit AltreUsuariRisc(const ParametresConnexio& params);
    ~AltreUsuariRisc();
    AltreUsuariRisc(const AltreUsuariRisc&) = delete;
    AltreUsuariRisc& operator=(const AltreUsuariRisc&) = delete;

    // The number it took (-1 when it took none), once taken.
    int numero();

private:
    std::promise<int> presa_;
    std::future<int> futur_;
    std::optional<int> numero_;
    QString error_; // why its header was not stored
    std::thread fil_;
};
