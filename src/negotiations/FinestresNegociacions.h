#pragma once

// Registers the windows of the negotiations and their follow-up that other
// parts of the program open: the actions agenda by name (the main window, the
// contract window) and the linked-file editor for its opening (the contract
// window's files tab).
void RegistraFinestresNegociacions();
