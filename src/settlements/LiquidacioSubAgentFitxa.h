#pragma once

#include "bordereaux/CanviLinies.h"
#include "foundation/FitxaCapcalera.h"

// The rows the sub-agent settlement window shows: the settlements of its
// "Ver" choice, and the commission lines of the current one.
class FitxaLiquidacionsSubAgents : public FitxaCapcalera {
    Q_OBJECT
public:
    explicit FitxaLiquidacionsSubAgents(Connexio& c, QObject* parent = nullptr);

    // Reads every settlement, or only the open ones, the first current, and
    // its lines.
    Result<> llegeix(bool modificables);

    // The stored lines of the current settlement, for the work on them.
    LiniesCapcalera liniesCapcalera() const;

protected:
    Sentencia consultaLinies(int ordre) const override;

private:
    Connexio& c_;
};
