#include "app/Clauer.h"
#include "app/FinestresPrograma.h"
#include "app/Inici.h"
#include "foundation/Sessio.h"
#include "platform/ImpressoresSistema.h"
#include "platform/QtDialegs.h"
#include "platform/Regional.h"
#include "program/RegistraFinestres.h"

#include <QApplication>

int main(int argc, char** argv)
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
    FinestresPrograma finestres(ClauerDelPrograma());
    Inici inici(sessio, ClauerDelPrograma(), finestres, EntornInici::delProces(app));
    if (!inici.executa()) return 0;
    return app.exec();
}
