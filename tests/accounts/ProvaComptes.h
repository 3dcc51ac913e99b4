#pragma once

#include "ProvaLiquidacions.h"

// The settlements' session and entries (accounts 1 "Caja" and 2 "Banco"),
// with what the accounts window reads besides.

// One more line of an entry on the breakdown row `idMED`, which another
// entry's line made.
void liquidaDeNou(Connexio& c, const Apunt& a, int idMED);

// A commission line of a sub-agent entry on a breakdown row of its own
// (`idMED`), for the sub-agent 7.
struct LiniaSubAgent {
    int idMED;
    double comissio = 0, irpf = 0;
};
void creaLiniaSubAgent(Connexio& c, const Apunt& a, const LiniaSubAgent& l);
