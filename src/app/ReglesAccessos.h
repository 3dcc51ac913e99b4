#pragma once

#include "platform/Result.h"
#include "platform/Notices.h"

#include <QString>
#include <QStringList>
#include <array>

class Connexio;

// The rules by which users and profiles are saved and deleted. The user and
// the profile "ADMIN" keep the program usable: the user keeps its code and the
// profile "ADMIN", the profile keeps its code and "E" in every position, and
// neither is deleted.

inline const QString CodiAdmin = QStringLiteral("ADMIN");
constexpr int PosicionsAccessos = 13;

// The captions of the positions of a rights string, 1 to 13, as the profiles
// window shows them.
extern const std::array<const char*, PosicionsAccessos> TitolsAccessos;

// A user as the users window holds it when it is saved.
struct UsuariEditat {
    QString codi;             // as typed; upper-cased by the check
    QString codiOriginal;     // the stored code of the row; empty for a new user
    QString perfil;           // the code of the chosen profile; empty when none
    bool perfilTriat = false; // the list's text is one of its profiles
    QString contrasenya;      // as typed; empty keeps the stored one
    QString confirmacio;
    bool teContrasenya = false; // the row holds a password already
};

// Every check is run; each refusal, in order, with the icon it is shown with.
// None when the user may be saved.
Notices RefusosUsuari(UsuariEditat& u);

// A profile as the profiles window holds it when it is saved.
struct PerfilEditat {
    QString codi;           // as typed; upper-cased by the check
    QString codiOriginal;   // empty for a new profile
    bool teUsuaris = false; // some user holds the stored code
    QStringList lletres;    // the letter chosen at each position
};

// Every check is run; each refusal, in order, an error. None when the
// profile may be saved.
Notices RefusosPerfil(PerfilEditat& p);
// The rights string of the letters chosen, one letter per position.
QString AccessosPerfil(const PerfilEditat& p);

// Whether a user holds the profile; a failure when Usuaris cannot be read.
Result<bool> PerfilTeUsuaris(Connexio& c, const QString& codiPerfil);

// Whether the row may go: the refusal, or the failure of the look-up, is
// handed back, to be shown as an error.
Result<> PotEsborrarUsuari(const QString& codi);
Result<> PotEsborrarPerfil(Connexio& c, const QString& codi);
