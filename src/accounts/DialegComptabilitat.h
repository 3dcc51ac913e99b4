#pragma once

#include "accounts/ConnexioComptabilitat.h"

#include <QDialog>

class Clauer;
class Sessio;

// A window of the general-accounting side: it reaches the accounting
// database with the password the user's keyring keeps, and stands centred
// on the screen.
class DialegComptabilitat : public QDialog {
public:
    DialegComptabilitat(Sessio& s, Clauer& clauer, FabricaComptabilitat comptabilitat,
                        const char* nom, const QString& titol, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

    Sessio& sessio_;
    Clauer& clauer_;
    FabricaComptabilitat comptabilitat_;
};
