#pragma once

#include "bordereaux/CanviLinies.h"
#include "foundation/FitxaCapcalera.h"

// The rows the settlement window shows: the company settlements of its "Ver"
// choice, and the lines of the current one in the order of its sort list
// (the two orders by company name by the side the entry's company settles).
class FitxaLiquidacions : public FitxaCapcalera {
    Q_OBJECT
public:
    explicit FitxaLiquidacions(Connexio& c, QObject* parent = nullptr);

    // Reads every entry, or only the open ones, the first current, and its
    // lines.
    Result<> llegeix(bool modificables);

    // The stored lines of the current entry, for the work on them.
    LiniesCapcalera liniesCapcalera() const;

protected:
    Sentencia consultaLinies(int ordre) const override;

private:
    Connexio& c_;
};
