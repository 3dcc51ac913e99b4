#include "documents/FinestresDocuments.h"

#include "app/Finestres.h"
#include "documents/frmImpressions.h"
#include "documents/frmImpressionsBorder.h"

void RegistraFinestresDocuments()
{
    Finestres::registra("frmImpressions",
                        [](Sessio& s, QWidget* pare) { return new frmImpressions(s, pare); });
    Finestres::registra("frmImpressionsBorder", [](Sessio& s, QWidget* pare) {
        return new frmImpressionsBorder(s, pare);
    });
}
