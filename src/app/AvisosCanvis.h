#pragma once

#include "platform/Result.h"
#include "platform/Notices.h"

#include <QStringList>

class Connexio;
class Sessio;

// The risk names of the negotiations where the account manager has seen
// changes of this user not yet reported (any field of a placement offer, the
// description of an action), each once; those history rows are marked
// reported in the same transaction. The failure when that could not be done:
// nothing is marked then.
Result<QStringList> CanvisVistosMarcats(Connexio& c, const QString& codiUsuari);

// What the logged-in user is told of it, one notice per risk.
Result<Notices> AvisosCanvisVistos(Connexio& c, const QString& codiUsuari);

// Shows AvisosCanvisVistos to the logged-in user, or why they could not be
// read (defined with the windows).
void InformaCanvisVistos(Sessio& s);
