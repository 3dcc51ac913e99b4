#include "settlements/FinestresLiquidacions.h"

#include "app/Finestres.h"
#include "settlements/frmCobraments.h"

void RegistraFinestresLiquidacions()
{
    Finestres::registra("frmCobraments",
                        [](Sessio& s, QWidget* pare) { return new frmCobraments(s, pare); });
}
