#include "accounts/FinestresComptes.h"

#include "accounts/frmBancs.h"
#include "app/Finestres.h"

void RegistraFinestresComptes()
{
    Finestres::registra("frmBancs", [](Sessio& s, QWidget* pare) { return new frmBancs(s, pare); });
}
