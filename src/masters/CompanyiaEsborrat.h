#pragma once

#include "masters/Mestres.h"

class Connexio;
class Sessio;

// The tables whose rows name a company (contracts, placement lines, movements
// and their breakdown, bordereaux, settlements, balances, negotiations and
// actions), in the order they are checked.
const QList<Referencia>& ReferenciesCompanyia();

// What goes with a company that is deleted: its contacts and bank accounts,
// each row with its history, inside the delete's transaction.
EsborraDependents DetallsCompanyiaEsborrats(Sessio& s, Connexio& c);
