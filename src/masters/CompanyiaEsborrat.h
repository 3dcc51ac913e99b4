#pragma once

#include <QString>

class Connexio;
class RowSet;
class Sessio;

// The first table whose rows name the company (contracts, placement lines,
// movements and their breakdown, bordereaux, settlements, balances,
// negotiations and actions); "" when none does. When the tables cannot be
// read, "" with the reason in `error`.
QString TaulaQueUsaCompanyia(Connexio& c, const QString& codi, QString* error);

// Deletes the current company of `cies`, once the user agrees, together with
// its contacts and bank accounts, each row with its history, in one
// transaction. A company that other rows name is kept, and the message says
// which table names it. False when nothing was deleted, after the message.
bool EsborraCompanyia(Sessio& s, RowSet& cies);
