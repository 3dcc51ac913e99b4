#pragma once

#include "db/Motor.h"
#include "platform/Result.h"

#include <QString>
#include <optional>

class Dialegs;
class Espera;

// For windows only: logic takes a DemanaPasswordNova.

// The password that ADMIN is to have in a new database, typed twice; nullopt
// when the person gave up.
std::optional<QString> DemanaPasswordAdmin(Dialegs& d);

// CreaBaseDadesNova asking for a missing password with DemanaPasswordAdmin.
Result<bool> CreaBaseDadesNova(const ParametresConnexio& p, Dialegs& d,
                               const QString& passwordAdmin, Espera* espera = nullptr);
