#include "FinestresColocacio.h"

#include "app/Finestres.h"
#include "foundation/Sessio.h"
#include "placement/frmCalculDiferencies.h"
#include "placement/frmColocacio.h"
#include "placement/frmProfit.h"
#include "placement/frmProrrata.h"
#include "placement/frmSubAgents.h"

void RegistraFinestresColocacio()
{
    Finestres::registra("frmProrrata",
                        [](Sessio& s, QWidget* pare) { return new frmProrrata(s, pare); });
    Finestres::registra("frmProfit",
                        [](Sessio& s, QWidget* pare) { return new frmProfit(s.dialegs, pare); });
    Finestres::registra("frmCalculDiferencies", [](Sessio& s, QWidget* pare) {
        return new frmCalculDiferencies(s.dialegs, pare);
    });
    Finestres::registra("frmSubAgents",
                        [](Sessio& s, QWidget* pare) { return new frmSubAgents(s, false, pare); });
    Finestres::registra("frmSubAgentsColoc",
                        [](Sessio& s, QWidget* pare) { return new frmSubAgents(s, true, pare); });
    Finestres::registra("frmColocacio",
                        [](Sessio& s, QWidget* pare) { return new frmColocacio(s, pare); });
}
