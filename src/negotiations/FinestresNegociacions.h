#pragma once

// Registers the windows of the negotiations and their follow-up that other
// parts of the program open: the actions agenda (the main window, the
// contract window) and the linked-file editor (the contract window).
void RegistraFinestresNegociacions();
