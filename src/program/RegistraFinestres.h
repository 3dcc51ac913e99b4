#pragma once

// Registers the windows of every part of the program with the main window's
// registry (Finestres), so that its menus open them by their design names.
// The one place that knows every subsystem: a new subsystem adds its own
// registration here.
void RegistraFinestres();
