#pragma once

#include "Impressores.h"

// The printers that Qt's print support finds (CUPS on the desktops the program runs on).
class ImpressoresSistema : public Impressores {
public:
    QStringList noms() const override;
    QString perDefecte() const override;
};
