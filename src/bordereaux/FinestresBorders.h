#pragma once

// Registers the bordereau windows with the main window's registry, so that
// its menu entry and toolbar button open them by their design names.
void RegistraFinestresBorders();
