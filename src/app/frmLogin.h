#pragma once

#include "app/FormulariLogin.h"

class Sessio;

// Gives the login's controls their check against the session's database: on
// success the session holds the user's code and the rights of his profile,
// and the window closes; closed any other way it leaves them untouched.
void LligaLogin(FormulariLogin& formulari, Sessio& s);

// "Control de acceso" with its check: identifies the person who uses the program.
class frmLogin : public FormulariLogin {
    Q_OBJECT
public:
    explicit frmLogin(Sessio& s, QWidget* parent = nullptr);
};
