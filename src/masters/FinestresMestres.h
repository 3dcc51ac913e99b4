#pragma once

// Registers the master-data windows with the main window's registry, so that
// its menus open them by their design names.
void RegistraFinestresMestres();
