/*
 * Adds three windows to the Finestres registry: the export by name with a factory, the two modal
 * ones by class and opening data type.
 */
#include "FinestresMoviments.h"

#include "app/Finestres.h"
#include "moviments/frmExportacioExcel.h"
#include "moviments/frmImportarExcel.h"
#include "moviments/frmMoviments.h"

void RegistraFinestresMoviments()
{
    Finestres::registra("frmExportacioExcel",
                        [](Sessio& s, QWidget* pare) { return new frmExportacioExcel(s, pare); });
    Finestres::registraModal<frmImportarExcel, OberturaImportacio>();
    Finestres::registraModal<frmMoviments, OberturaMoviment>();
}
