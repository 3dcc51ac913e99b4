/*
 * Calls the registration of one subsystem after another, with no result to check. ExecutaOficina
 * runs it before it makes the start-up's windows, so that the registry is filled by the time a
 * menu needs it.
 */
#include "RegistraFinestres.h"

#include "accounts/FinestresComptes.h"
#include "app/Finestres.h"
#include "bordereaux/FinestresBorders.h"
#include "contracts/FinestresContractes.h"
#include "contracts/FinestresSubRegistres.h"
#include "documents/FinestresDocuments.h"
#include "masters/FinestresMestres.h"
#include "moviments/FinestresMoviments.h"
#include "negotiations/FinestresNegociacions.h"
#include "placement/FinestresColocacio.h"
#include "settlements/FinestresLiquidacions.h"

void RegistraFinestres()
{
    RegistraFinestresMarc();
    RegistraFinestresMestres();
    RegistraFinestresColocacio();
    RegistraFinestresSubRegistres();
    RegistraFinestresBorders();
    RegistraFinestresMoviments();
    RegistraFinestresContractes();
    RegistraFinestresLiquidacions();
    RegistraFinestresNegociacions();
    RegistraFinestresDocuments();
    RegistraFinestresComptes();
}
