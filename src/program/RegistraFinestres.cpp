#include "RegistraFinestres.h"

#include "app/Finestres.h"
#include "masters/FinestresMestres.h"
#include "placement/FinestresColocacio.h"

void RegistraFinestres()
{
    RegistraFinestresMarc();
    RegistraFinestresMestres();
    RegistraFinestresColocacio();
}
