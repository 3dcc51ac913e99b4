#pragma once

// Registers the windows of the settlements with companies and sub-agents.
void RegistraFinestresLiquidacions();
