#pragma once

#include <functional>
#include <memory>

class Clauer;
class FinestresInici;

// The program's run: its application and services, the start-up with the
// windows `finestres` makes, then the main window's event loop. The exit code.
using FesFinestresInici = std::function<std::unique_ptr<FinestresInici>(Clauer&)>;
int ExecutaPrograma(int argc, char** argv, const FesFinestresInici& finestres);
