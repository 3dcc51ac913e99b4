#include "FinestresMoviments.h"

#include "app/Finestres.h"
#include "moviments/frmExportacioExcel.h"

void RegistraFinestresMoviments()
{
    Finestres::registra("frmExportacioExcel",
                        [](Sessio& s, QWidget* pare) { return new frmExportacioExcel(s, pare); });
}
