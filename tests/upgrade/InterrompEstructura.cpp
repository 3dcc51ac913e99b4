// A workstation that dies in the middle of step 6 of the structure phase,
// started by the structure tests: interrompeix_estructura ENGINE DATABASE LOG,
// where DATABASE is a SQLite file or a PostgreSQL database of the test server.
#include "ServidorProva.h"
#include "db/Esquema.h"
#include "platform/Rellotge.h"
#include "upgrade/ActualitzacioEstructura.h"
#include "upgrade/LogActualitzacio.h"

#include <QCoreApplication>
#include <csignal>

namespace {

// Killed, with no chance to undo anything, a few tables into step 6.
class Mor : public AvancEstructura {
public:
    void pas(int pas) override { pas_ = pas; }
    void taula(int feta, const QString&) override
    {
        if (pas_ == 6 && feta == 20) std::raise(SIGKILL);
    }

private:
    int pas_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) return 2;
    auto c = Connexio::obre(BaseDadesArguments(argv[1], argv[2]));
    if (!c) return 3;
    RellotgeSistema rellotge;
    LogActualitzacio log(QString::fromLocal8Bit(argv[3]), rellotge);
    log.crea();
    Mor mor;
    ActualitzaEstructura(**c, Esquema::programa(), **c, log, mor);
    return 0;
}
