#pragma once

// Registers the movement windows with the main window's registry, so that
// its "&Documentación" entries open them by their design names.
void RegistraFinestresMoviments();
