#pragma once

// Registers the placement windows with the main window's registry, so that
// its menus, the contract window and the movement window open them by their
// design names.
void RegistraFinestresColocacio();
