#pragma once

class FasesActualitzacio;
class Sessio;

// Takes up what was delivered into the data folder (`CamiDades`) before any
// database is opened: unpacks the update packages, takes newer templates, the
// template database and the manual into the resources folder and installs new
// fonts, telling the user through the session's dialogs. The program itself
// comes from its package; a delivered one is only reported. False when the
// program is to end.
bool ActualitzaFitxers(Sessio& s);

// ActualitzaVersio asking through the session's dialogs and showing its
// failure as an error; false when the program is to end. For windows only.
bool ActualitzaVersio(Sessio& s, bool BuidaComuns, FasesActualitzacio& fases);
