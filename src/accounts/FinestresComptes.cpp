#include "accounts/FinestresComptes.h"

#include "accounts/frmBancs.h"
#include "accounts/frmConfigCompta.h"
#include "app/Clauer.h"
#include "app/Finestres.h"

void RegistraFinestresComptes()
{
    Finestres::registra("frmBancs", [](Sessio& s, QWidget* pare) { return new frmBancs(s, pare); });
    Finestres::registra("frmConfigCompta", [](Sessio& s, QWidget* pare) {
        return new frmConfigCompta(s, ClauerDelPrograma(), FabricaComptabilitatOdbc(), pare);
    });
}
