/*
 * Registers under the name "frmCapcalera" a factory that builds a new window on each call.
 */
#include "FinestresContractes.h"

#include "app/Finestres.h"
#include "contracts/frmCapcalera.h"

void RegistraFinestresContractes()
{
    Finestres::registra("frmCapcalera",
                        [](Sessio& s, QWidget* pare) { return new frmCapcalera(s, pare); });
}
