#pragma once

#include "accounts/ConsultesApunts.h"
#include "platform/Result.h"

#include <QList>
#include <optional>

class Connexio;

// Where a breakdown row, known by its general number (idMED), was settled
// with companies ("Buscar Nº gral"). Sub-agent commission lines are not
// searched.

// The number an answer to "Introduzca el Nº General a buscar" asks for;
// nullopt, for nothing to be searched nor said, when the answer is empty, is
// no number, or is 0. A fraction is a number, which no row holds.
std::optional<double> NumGralDemanat(const QString& resposta);

// The id of the breakdown row a general number names; nullopt for a number no
// id takes (a fraction, or one past the column's range).
std::optional<qint64> IdDelNumGral(double numero);

// The entries whose lines settle that breakdown row, by account and number,
// finalised or not.
Result<QList<ClauApunt>> ApuntsDelNumGral(Connexio& c, qint64 idMED);
