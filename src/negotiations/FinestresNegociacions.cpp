#include "FinestresNegociacions.h"

#include "app/Finestres.h"
#include "negotiations/frmAccions.h"
#include "negotiations/frmFitxers.h"

void RegistraFinestresNegociacions()
{
    Finestres::registra("frmAccions",
                        [](Sessio& s, QWidget* pare) { return new frmAccions(s, pare); });
    Finestres::registra("frmFitxers",
                        [](Sessio& s, QWidget* pare) { return new frmFitxers(s, pare); });
}
