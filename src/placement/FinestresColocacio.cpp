#include "FinestresColocacio.h"

#include "app/Finestres.h"
#include "foundation/Sessio.h"
#include "placement/frmCalculDiferencies.h"
#include "placement/frmProfit.h"
#include "placement/frmProrrata.h"

void RegistraFinestresColocacio()
{
    Finestres::registra("frmProrrata",
                        [](Sessio& s, QWidget* pare) { return new frmProrrata(s, pare); });
    Finestres::registra("frmProfit",
                        [](Sessio& s, QWidget* pare) { return new frmProfit(s.dialegs, pare); });
    Finestres::registra("frmCalculDiferencies", [](Sessio& s, QWidget* pare) {
        return new frmCalculDiferencies(s.dialegs, pare);
    });
}
