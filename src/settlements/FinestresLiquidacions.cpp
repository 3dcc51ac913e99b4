/*
 * Makes the settlement windows available through Finestres: three under a name with a factory, two
 * as modal windows tied to the type that carries their opening data.
 */
#include "settlements/FinestresLiquidacions.h"

#include "app/Finestres.h"
#include "settlements/frmCobraments.h"
#include "settlements/frmImpressionsLiquidacions.h"
#include "settlements/frmLiquidaSubagents.h"
#include "settlements/frmRebutSubAgents.h"
#include "settlements/frmSaldoCia.h"

void RegistraFinestresLiquidacions()
{
    // The factory builds a new window on each call and passes pare on to it.
    Finestres::registra("frmCobraments",
                        [](Sessio& s, QWidget* pare) { return new frmCobraments(s, pare); });
    Finestres::registra("frmLiquidaSubagents",
                        [](Sessio& s, QWidget* pare) { return new frmLiquidaSubagents(s, pare); });
    Finestres::registra("frmRebutSubAgents",
                        [](Sessio& s, QWidget* pare) { return new frmRebutSubAgents(s, pare); });
    Finestres::registraModal<frmSaldoCia, OberturaSaldoCia>();
    Finestres::registraModal<frmImpressionsLiquidacions, OberturaImpressioLiquidacio>();
}
