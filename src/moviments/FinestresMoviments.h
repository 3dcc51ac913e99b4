#pragma once

// Registers the movement windows with the main window's registry: the
// movement editor, which the contract window opens by name, and the export
// that the "&Documentación" entries open.
void RegistraFinestresMoviments();
