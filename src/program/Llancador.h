#pragma once

#include <QString>
#include <functional>

class FormulariLogin;

// The entry of a library of the office, exported under NomEntradaOficina:
// runs the program on the application the launcher made, with the login the
// launcher shows (none when it showed none). The exit code.
using EntradaOficina = int (*)(FormulariLogin* login);
inline constexpr char NomEntradaOficina[] = "DovrelOficina";

// Starts the program. Loading its libraries is most of a start, and the login
// needs none of them until its check: so the launcher links Qt alone, shows
// the login at once and loads the office (`biblioteca`, beside the
// executable) on a thread while the person types. The login shows first
// unless the start-up has something to say before it: regional settings that
// do not suit euros, or "/p". `mostrat` runs once the login is on the screen.
// The exit code.
int Llanca(int argc, char** argv, const QString& biblioteca,
           const std::function<void()>& mostrat = {});
