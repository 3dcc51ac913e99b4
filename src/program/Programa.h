#pragma once

#include <functional>
#include <memory>

class Clauer;
class FinestresInici;

// The office's run on the application the launcher made: its services, the
// start-up with the windows `finestres` makes, then the main window's event
// loop. The exit code.
using FesFinestresInici = std::function<std::unique_ptr<FinestresInici>(Clauer&)>;
int ExecutaOficina(const FesFinestresInici& finestres);
