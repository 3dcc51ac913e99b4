#pragma once

// Registers the windows of the settlements with companies.
void RegistraFinestresLiquidacions();
