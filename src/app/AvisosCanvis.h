#pragma once

#include <QStringList>
#include <optional>

class Connexio;
class Sessio;

// The risk names of the negotiations where the account manager has seen
// changes of this user not yet reported (any field of a placement offer, the
// description of an action), each once; those history rows are marked
// reported in the same transaction. nullopt when that could not be done:
// nothing is marked then.
std::optional<QStringList> MarcaCanvisVistos(Connexio& c, const QString& codiUsuari);

// Tells the logged-in user, one message per risk, which of his changes the
// account manager has seen.
void InformaCanvisVistos(Sessio& s);
