#include "PortProva.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// The kernel completes the connections of a listening socket by itself, up to
// its backlog, whether or not they are ever accepted; a socket bound and not
// listening answers each connection with a reset.
PortProva::PortProva(Tipus tipus)
    : socol_(socket(AF_INET, SOCK_STREAM, 0))
{
    sockaddr_in adreca{};
    adreca.sin_family = AF_INET;
    adreca.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t mida = sizeof adreca;
    if (socol_ >= 0 && bind(socol_, reinterpret_cast<sockaddr*>(&adreca), mida) == 0 &&
        (tipus == Tancat || listen(socol_, 16) == 0) &&
        getsockname(socol_, reinterpret_cast<sockaddr*>(&adreca), &mida) == 0)
        port_ = ntohs(adreca.sin_port);
}

PortProva::~PortProva()
{
    if (socol_ >= 0) close(socol_);
}

QString PortProva::servidor() const
{
    return QString("127.0.0.1:%1").arg(port_);
}
