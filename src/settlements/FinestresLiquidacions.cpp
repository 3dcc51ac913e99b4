#include "settlements/FinestresLiquidacions.h"

#include "app/Finestres.h"
#include "settlements/frmCobraments.h"
#include "settlements/frmFiltreCandidatsCobraments.h"

void RegistraFinestresLiquidacions()
{
    Finestres::registra("frmCobraments",
                        [](Sessio& s, QWidget* pare) { return new frmCobraments(s, pare); });
    Finestres::registra("frmFiltreCandidatsCobraments", [](Sessio& s, QWidget* pare) {
        return new frmFiltreCandidatsCobraments(s, pare);
    });
}
