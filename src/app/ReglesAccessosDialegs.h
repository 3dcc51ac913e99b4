#pragma once

#include <QString>

class Dialegs;
struct PerfilEditat;
struct UsuariEditat;

// The checks of ReglesAccessos.h telling each refusal themselves, with its
// icon. For windows only: logic hands the refusals back.

// False, after the refusals, when the user cannot be saved.
bool ValidaUsuari(UsuariEditat& u, Dialegs& d);
// On success `accessos` receives the rights string.
bool ValidaPerfil(PerfilEditat& p, Dialegs& d, QString* accessos);
