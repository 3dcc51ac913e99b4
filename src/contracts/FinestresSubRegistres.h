#pragma once

// Registers the editors of a contract's capital lines, claim limits, claims
// history and billing history for their openings, by which the contract
// window's tabs open them.
void RegistraFinestresSubRegistres();
