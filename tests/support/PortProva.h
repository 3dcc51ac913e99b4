#pragma once

#include <QString>

// A port on loopback where no database server answers, held while the object
// lives: one that takes a connection and never says a word (a server that
// does not answer), or one that nothing listens on (the connection refused).
class PortProva {
public:
    enum Tipus { Mut, Tancat };
    explicit PortProva(Tipus tipus);
    ~PortProva();
    PortProva(const PortProva&) = delete;
    PortProva& operator=(const PortProva&) = delete;

    // False when the port could not be prepared.
    bool ok() const { return port_ != 0; }
    // As the data-access settings write a server: "127.0.0.1:port".
    QString servidor() const;

private:
    int socol_ = -1;
    int port_ = 0;
};
