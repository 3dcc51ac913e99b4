#pragma once

#include "masters/Mestres.h"

class RowSet;
class Sessio;

// The tables whose rows name a company (contracts, placement lines, movements
// and their breakdown, bordereaux, settlements, balances, negotiations and
// actions), in the order they are checked.
const QList<Referencia>& ReferenciesCompanyia();

// Deletes the current company of `cies`, once the user agrees, together with
// its contacts and bank accounts, each row with its history, in one
// transaction. A company that other rows name is kept, and the message says
// which table names it. False when nothing was deleted, after the message.
bool EsborraCompanyia(Sessio& s, RowSet& cies);
