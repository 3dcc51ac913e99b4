#pragma once

#include <QString>

class LogActualitzacio;
class Sessio;

// What the phases of one upgrade share.
struct ContextActualitzacio {
    Sessio& s;
    LogActualitzacio& log;
    QString versio;    // the program's "major.minor", which the database is brought to
    QString plantilla; // the template database beside the program; empty when absent
};

// The four phases of an upgrade. The program shows each as a modal window;
// tests run their logic alone. Each returns false when its phase failed: the
// upgrade stops there, and runs again whole at the next start.
class FasesActualitzacio {
public:
    virtual ~FasesActualitzacio() = default;
    // Phases 1 (`preBuida`) and 3: the data fixes due for the stored version.
    virtual bool correccions(const ContextActualitzacio& c, bool preBuida) = 0;
    // Phase 2: the live structure brought to the template's.
    virtual bool estructura(const ContextActualitzacio& c) = 0;
    // Phase 4: the template's definition rows taken over.
    virtual bool definicions(const ContextActualitzacio& c, bool buidaComuns) = 0;
};

// The template database "Buida.db" in `carpeta`, its name compared without
// regard to case; empty when there is none.
QString PlantillaA(const QString& carpeta);
