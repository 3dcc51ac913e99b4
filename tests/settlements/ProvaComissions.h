#pragma once

#include "ProvaSubAgents.h"

// What gathering sub-agent commissions is tried on: the finalised
// bordereau 1 of 10/05/2024, the open bordereau 2 of the same date and the
// finalised bordereau 3 of 11/05/2024; the sub-agent settlement 1/1 of
// sub-agent 7 (withholding 15 %), open.
struct ProvaComissions : ProvaSubAgents {
    ProvaComissions();
};

// A share that a finalised company settlement has settled: contract,
// movement and breakdown row `idMED` (reinsurer 00003), on bordereau
// `idBorder`, with the line of the finalised company entry 2/`idMED`; the
// sub-agent earns on it on the contract (cedent side) or on its placement
// line (reinsurer side).
struct Comissio {
    int idMED;
    int tipusComisio = 0; // 0 on the office's commission, 1 on the premium
    double percent = 12.5;
    double import = 1000, corretatge = 200;
    QString contracte = {}; // empty: one of its own, numbered by idMED
    int idBorder = 1;
    bool cedent = true; // false: on the placement line
    int subAgent = 7;
};
void creaComissio(Connexio& c, const Comissio& k);
// The share on one more bordereau.
void posaEnBorder(Connexio& c, int idMED, int idBorder);
