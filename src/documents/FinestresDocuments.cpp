/*
 * Ties each opening request to the window that answers it, so that openers need only the request
 * and not the window's class.
 */
#include "documents/FinestresDocuments.h"

#include "app/Finestres.h"
#include "contracts/FitxaContracte.h"
#include "documents/frmCartaPrimes.h"
#include "documents/frmImpressions.h"
#include "documents/frmImpressionsBorder.h"

void RegistraFinestresDocuments()
{
    Finestres::registra<OberturaImpressioContracte>(
        [](Sessio& s, QWidget* pare, const OberturaImpressioContracte& o) {
            // The contract must be set before exec(), which returns once the window is closed; the
            // window then ends with this scope.
            frmImpressions finestra(s, pare);
            finestra.CodiContracte = o.CodiContracte;
            finestra.CodiAny = o.CodiAny;
            finestra.exec();
        });
    Finestres::registraModal<frmImpressionsBorder, OberturaImpressioBorder>();
    Finestres::registra("frmCartaPrimes",
                        [](Sessio& s, QWidget* pare) { return new frmCartaPrimes(s, pare); });
}
