#pragma once

// Registers the windows of the financial accounts.
void RegistraFinestresComptes();
