/*
 * Starts the desktop program: it registers the windows, builds the session on its services, and
 * enters the Qt event loop only if the start-up object agrees.
 */
#include "app/Clauer.h"
#include "app/Inici.h"
#include "bordereaux/FinestresBorders.h"
#include "foundation/Sessio.h"
#include "masters/FinestresMestres.h"
#include "moviments/FinestresMoviments.h"
#include "placement/FinestresColocacio.h"
#include "platform/QtDialegs.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Kelto");
    QApplication::setApplicationName("Dovrel");
    CarregaTraduccionsQt(app);
    RegistraFinestresMestres();
    RegistraFinestresColocacio();
    RegistraFinestresBorders();
    RegistraFinestresMoviments();
    // Locals are destroyed in reverse order, so these four services outlive the session built on
    // them.
    QtDialegs dialegs("Dovrel");
    RellotgeSistema rellotge;
    LlancadorEscriptori llancador;
    CorreuEscriptori correu;
    Sessio sessio(dialegs, rellotge, llancador, correu);
    FinestresPrograma finestres(ClauerDelPrograma());
    Inici inici(sessio, ClauerDelPrograma(), finestres, EntornInici::delProces(app));
    // A false result ends the program with exit code 0.
    if (!inici.executa()) return 0;
    return app.exec();
}
