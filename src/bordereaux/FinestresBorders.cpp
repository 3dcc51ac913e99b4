/*
 * Maps the name "frmBorder" to a factory that makes a new window per call.
 */
#include "FinestresBorders.h"

#include "app/Finestres.h"
#include "bordereaux/frmBorder.h"

void RegistraFinestresBorders()
{
    Finestres::registra("frmBorder",
                        [](Sessio& s, QWidget* pare) { return new frmBorder(s, pare); });
}
