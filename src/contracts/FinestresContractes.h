#pragma once

// Registers the contract window with the main window's registry: its
// contract entries open "frmCapcalera", one per type.
void RegistraFinestresContractes();
