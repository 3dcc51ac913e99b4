#include "FinestresMoviments.h"

#include "app/Finestres.h"
#include "moviments/frmExportacioExcel.h"
#include "moviments/frmImportarExcel.h"
#include "moviments/frmMoviments.h"

void RegistraFinestresMoviments()
{
    Finestres::registra("frmExportacioExcel",
                        [](Sessio& s, QWidget* pare) { return new frmExportacioExcel(s, pare); });
    Finestres::registra("frmImportarExcel",
                        [](Sessio& s, QWidget* pare) { return new frmImportarExcel(s, pare); });
    Finestres::registra("frmMoviments",
                        [](Sessio& s, QWidget* pare) { return new frmMoviments(s, pare); });
}
