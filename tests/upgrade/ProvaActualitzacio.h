#pragma once

#include "BaseDadesProva.h"
#include "ServeisProva.h"
#include "upgrade/FasesActualitzacio.h"
#include "upgrade/LogActualitzacio.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The phases of an upgrade run by their logic alone, as the windows run it.
class FasesLogica : public FasesActualitzacio {
public:
    bool correccions(const ContextActualitzacio& c, bool preBuida) override;
    bool estructura(const ContextActualitzacio& c) override;
    bool definicions(const ContextActualitzacio& c, bool buidaComuns) override;

    bool falla4 = false; // phase 4 fails, as a copy that cannot be written would
};

// A session on a fresh test database, with its data folder and a program
// folder that holds a template (`ambPlantilla`) or not.
struct EntornActualitzacio {
    BaseDadesProva db;
    ServeisProva serveis;
    QTemporaryDir dades;
    QTemporaryDir programa;
    Sessio& s = serveis.sessio;

    EntornActualitzacio();
    // The template database beside the program, built as the build does.
    QString posaPlantilla(const QString& nom = "Buida.db");
    // A session-less log in the data folder, for the logic run alone.
    LogActualitzacio& log();
    ContextActualitzacio context();
    // The log's lines, each without its date and time.
    QStringList liniesLog() const;

private:
    std::unique_ptr<LogActualitzacio> log_;
};

// A SQLite file to change and use as the template.
QString CreaPlantillaProva(const QTemporaryDir& dir, const QString& nom = "Buida.db");
