#pragma once

#include "platform/Result.h"

#include <QString>

class Dialegs;
struct PerfilEditat;
struct UsuariEditat;

// The checks of ReglesAccessos.h telling each refusal themselves, with its
// icon. For windows only: logic hands the refusals back.

// False, after the refusals, when the user cannot be saved.
bool ValidaUsuari(UsuariEditat& u, Dialegs& d);
// The rights string of the profile; its failure holds the refusals, which
// were told already.
Result<QString> ValidaPerfil(PerfilEditat& p, Dialegs& d);
