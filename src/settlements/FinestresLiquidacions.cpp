#include "settlements/FinestresLiquidacions.h"

#include "app/Finestres.h"
#include "settlements/frmCercaLiq.h"
#include "settlements/frmCobraments.h"
#include "settlements/frmFiltreCandidatsCobraments.h"
#include "settlements/frmImpressionsLiquidacions.h"
#include "settlements/frmLiquidaSubagents.h"
#include "settlements/frmSaldoCia.h"

void RegistraFinestresLiquidacions()
{
    Finestres::registra("frmCobraments",
                        [](Sessio& s, QWidget* pare) { return new frmCobraments(s, pare); });
    Finestres::registra("frmLiquidaSubagents",
                        [](Sessio& s, QWidget* pare) { return new frmLiquidaSubagents(s, pare); });
    Finestres::registra("frmCercaLiq",
                        [](Sessio& s, QWidget* pare) { return new frmCercaLiq(s, pare); });
    Finestres::registra("frmFiltreCandidatsCobraments", [](Sessio& s, QWidget* pare) {
        return new frmFiltreCandidatsCobraments(s, pare);
    });
    Finestres::registra("frmSaldoCia",
                        [](Sessio& s, QWidget* pare) { return new frmSaldoCia(s, pare); });
    Finestres::registra("frmImpressionsLiquidacions", [](Sessio& s, QWidget* pare) {
        return new frmImpressionsLiquidacions(s, pare);
    });
}
