/*
 * Runs the office from the making of its services to the end of the main event loop. The locals
 * are destroyed in reverse order, so the session and the start-up go before the services they were
 * given.
 */
#include "program/Programa.h"

#include "platform/Clauer.h"
#include "app/Inici.h"
#include "db/Estadistiques.h"
#include "foundation/Sessio.h"
#include "platform/ImpressoresSistema.h"
#include "platform/QtDialegs.h"
#include "platform/Regional.h"
#include "program/RegistraFinestres.h"

#include <QApplication>

int ExecutaOficina(const FesFinestresInici& finestres)
{
    LlegeixZonaHorariaUnCop();
    QCoreApplication& app = *QCoreApplication::instance();
    CarregaTraduccionsQt(app);
    RegistraFinestres();
    QtDialegs dialegs("Dovrel");
    RellotgeSistema rellotge;
    LlancadorEscriptori llancador;
    CorreuEscriptori correu;
    ImpressoresSistema impressores;
    Sessio sessio(dialegs, rellotge, llancador, correu, impressores);
    const std::unique_ptr<FinestresInici> inicials = finestres(ClauerDelPrograma());
    Inici inici(sessio, ClauerDelPrograma(), *inicials, EntornInici::delProces(app));
    if (!inici.executa()) return 0;
    const int sortida = QApplication::exec();
    // Reached once the event loop ends; a start-up that was given up has returned 0 before it.
    // Without a connection there is nothing to update.
    if (sessio.ConnexioBD) ActualitzaEstadistiques(*sessio.ConnexioBD);
    return sortida;
}
