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

int ExecutaPrograma(int argc, char** argv, const FesFinestresInici& finestres)
{
    LlegeixZonaHorariaUnCop();
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Kelto");
    QApplication::setApplicationName("Dovrel");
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
    const int sortida = app.exec();
    if (sessio.ConnexioBD) ActualitzaEstadistiques(*sessio.ConnexioBD);
    return sortida;
}
