#pragma once

// Registers the editors of a contract's capital lines, claim limits, claims
// history and billing history, which the contract window's tabs open by
// their design names.
void RegistraFinestresSubRegistres();
