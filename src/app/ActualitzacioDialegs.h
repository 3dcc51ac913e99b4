#pragma once

class FasesActualitzacio;
class Sessio;

// ActualitzaVersio asking through the session's dialogs and showing its
// failure as an error; false when the program is to end. For windows only.
bool ActualitzaVersio(Sessio& s, bool BuidaComuns, FasesActualitzacio& fases);
