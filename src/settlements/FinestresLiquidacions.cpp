#include "settlements/FinestresLiquidacions.h"

#include "app/Finestres.h"
#include "settlements/frmSaldoCia.h"

void RegistraFinestresLiquidacions()
{
    Finestres::registra("frmSaldoCia",
                        [](Sessio& s, QWidget* pare) { return new frmSaldoCia(s, pare); });
}
