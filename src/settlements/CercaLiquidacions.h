#pragma once

#include "platform/Result.h"
#include "db/Sentencia.h"

#include <QString>

class Connexio;
struct FiltreSeleccio;

// The conditions of the settlement search, for the list "LiquidaCia": the
// dates, branch, contract, company, company kind and entry number that the
// search dialog left in the selection state, and with `modificables` only the
// open entries, as the window then browses. Every value bound; an entry
// number 0 and an empty kind add nothing.
Sentencia FiltreCercaLiquidacions(const FiltreSeleccio& f, bool modificables);
// The same for the list "LiquidaSub" of the sub-agent settlements, whose
// company is the sub-agent, found by the number its code is ("007" finds
// "7"); no company kind is asked, whatever the state holds.
Sentencia FiltreCercaLiquidacionsSubAgents(const FiltreSeleccio& f, bool modificables);

// Whether a sub-agent has that code: the code is the number it is, so "007"
// is sub-agent 7 and a text that is no whole number names none. The
// engine's failure when the sub-agents cannot be read.
Result<bool> ExisteixSubAgent(Connexio& c, const QString& codi);
