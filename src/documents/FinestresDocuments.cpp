#include "documents/FinestresDocuments.h"

#include "app/Finestres.h"
#include "documents/frmImpressions.h"

void RegistraFinestresDocuments()
{
    Finestres::registra("frmImpressions",
                        [](Sessio& s, QWidget* pare) { return new frmImpressions(s, pare); });
}
