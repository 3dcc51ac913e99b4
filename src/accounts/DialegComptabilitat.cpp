/*
 * Common base of dialogs that need the accounting database; it holds the session and keyring by
 * reference, so both must outlive the window.
 */
#include "accounts/DialegComptabilitat.h"

#include "foundation/Pantalla.h"

DialegComptabilitat::DialegComptabilitat(Sessio& s, Clauer& clauer,
                                         FabricaComptabilitat comptabilitat, const char* nom,
                                         const QString& titol, QWidget* parent)
    : QDialog(parent)
    , sessio_(s)
    , clauer_(clauer)
    , comptabilitat_(std::move(comptabilitat))
{
    setObjectName(QString::fromLatin1(nom));
    setWindowTitle(titol);
}

void DialegComptabilitat::showEvent(QShowEvent* event)
{
    // Goes first, since QDialog may position the window here itself.
    QDialog::showEvent(event);
    CentraFormulari(this);
}
