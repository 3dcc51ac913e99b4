#pragma once

#include "bordereaux/CanviLinies.h"
#include "foundation/FitxaCapcalera.h"

class Dialecte;

// The statements of one kind of settlement: its headers, every one or only
// those still open; the lines of the current header (`capcalera` null while
// the row set stands on none or on one being added) in the order of the sort
// list's entry `ordre`; and the header's key for the work on its lines.
struct ConsultesLiquidacio {
    Sentencia (*capcaleres)(bool modificables);
    Sentencia (*linies)(const Dialecte& d, const RowSet* capcalera, int ordre);
    LiniesCapcalera (*clau)(const RowSet* capcalera);
};
// The settlements with companies: their lines in the order of the sort list,
// the two orders by company name by the side the entry's company settles.
extern const ConsultesLiquidacio LiquidacionsCompanyies;
// The sub-agent settlements: their commission lines, in one order only.
extern const ConsultesLiquidacio LiquidacionsSubAgents;

// The rows a settlement window shows: the settlements of its "Ver" choice,
// and the lines of the current one, read by the statements of their kind.
class FitxaLiquidacions : public FitxaCapcalera {
    Q_OBJECT
public:
    FitxaLiquidacions(Connexio& c, const ConsultesLiquidacio& consultes, QObject* parent = nullptr);

    // Reads every settlement, or only the open ones, the first current, and
    // its lines.
    Result<> llegeix(bool modificables);

    // The stored lines of the current settlement, for the work on them.
    LiniesCapcalera liniesCapcalera() const;

protected:
    Sentencia consultaLinies(int ordre) const override;

private:
    // The current header, unless it is being added or there is none.
    const RowSet* desada() const;

    Connexio& c_;
    const ConsultesLiquidacio& consultes_;
};
