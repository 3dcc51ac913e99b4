#include "FinestresBorders.h"

#include "app/Finestres.h"
#include "bordereaux/frmBorder.h"
#include "bordereaux/frmCercaBorder.h"

void RegistraFinestresBorders()
{
    Finestres::registra("frmBorder",
                        [](Sessio& s, QWidget* pare) { return new frmBorder(s, pare); });
    Finestres::registra("frmCercaBorder",
                        [](Sessio& s, QWidget* pare) { return new frmCercaBorder(s, pare); });
}
