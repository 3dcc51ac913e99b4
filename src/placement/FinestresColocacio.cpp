#include "FinestresColocacio.h"

#include "app/Finestres.h"
#include "placement/frmCalculDiferencies.h"
#include "placement/frmProfit.h"
#include "placement/frmProrrata.h"

void RegistraFinestresColocacio()
{
    Finestres::registra("frmProrrata",
                        [](Sessio& s, QWidget* pare) { return new frmProrrata(s, pare); });
    Finestres::registra("frmProfit", [](Sessio&, QWidget* pare) { return new frmProfit(pare); });
    Finestres::registra("frmCalculDiferencies",
                        [](Sessio&, QWidget* pare) { return new frmCalculDiferencies(pare); });
}
