/*
 * Ties three window names to functions that build them; registering creates no window, as each
 * body runs only when its function is called.
 */
#include "accounts/FinestresComptes.h"

#include "accounts/frmBancs.h"
#include "accounts/frmConfigCompta.h"
#include "accounts/frmTraspasCG.h"
#include "app/Finestres.h"
#include "platform/Clauer.h"

void RegistraFinestresComptes()
{
    Finestres::registra("frmBancs", [](Sessio& s, QWidget* pare) { return new frmBancs(s, pare); });
    // Unlike frmBancs, these two also take the keyring and an ODBC connection factory.
    Finestres::registra("frmConfigCompta", [](Sessio& s, QWidget* pare) {
        return new frmConfigCompta(s, ClauerDelPrograma(), FabricaComptabilitatOdbc(), pare);
    });
    Finestres::registra("frmTraspasCG", [](Sessio& s, QWidget* pare) {
        return new frmTraspasCG(s, ClauerDelPrograma(), FabricaComptabilitatOdbc(), pare);
    });
}
