/*
 * Upgrades the database to the program's version and keeps a log of it. ActualitzaVersio refuses a
 * database newer than the program, asks about the backup, starts the log and runs the phases in
 * order. A Failure carries a message, while false means that the user said no or a phase did not
 * succeed.
 */
#include "Actualitzacio.h"

#include "app/Versio.h"
#include "foundation/Recursos.h"
#include "foundation/Sessio.h"
#include "upgrade/FasesActualitzacio.h"
#include "upgrade/LogActualitzacio.h"
#include "upgrade/NumeroVersio.h"

#include <QDir>
#include <QFileInfo>

namespace {

// An older template would take keys off tables it does not know, and nothing
// would build them again.
bool versioMesNova(const QString& versioBD)
{
    // Strictly newer: a 3.4 program refuses a 3.5 database but accepts a 3.4 one.
    return LlegeixVersio(versioBD) > NumeroVersio{VersioPrograma.major, VersioPrograma.minor};
}

bool executaFases(const ContextActualitzacio& c, bool BuidaComuns, FasesActualitzacio& fases)
{
    // The first phase that fails stops the rest. Without a template the structure and the
    // definitions are skipped, and both rounds of corrections still run.
    const bool ambPlantilla = !c.plantilla.isEmpty();
    return fases.correccions(c, true) && (!ambPlantilla || fases.estructura(c)) &&
           fases.correccions(c, false) && (!ambPlantilla || fases.definicions(c, BuidaComuns));
}

// A template a delivery left newer than the program's, else the program's
// own, its name in any case; empty when there is none.
QString plantilla(const Sessio& s)
{
    const QString cami = CamiBuida(s);
    return QFileInfo(cami).isFile() ? cami : PlantillaA(s.CamiPrograma);
}

} // namespace

Result<bool> ActualitzaVersio(Sessio& s, bool BuidaComuns, FasesActualitzacio& fases,
                              const Asks& pregunta)
{
    if (versioMesNova(s.VersioBD))
        return Failure("La base de datos es de una versión más reciente que el programa. "
                       "Actualice el programa.");
    const bool copiaFeta = pregunta(Question(
        "Es recomendable realizar una copia de seguridad de la información antes de proceder a "
        "su actualización.\nHa realizado ya esta copia de seguridad?",
        Question::Icon::Question, true));
    // Leaves before the log is created, so a refusal writes nothing.
    if (!copiaFeta) return false;
    LogActualitzacio log(CamiLogActualitzacio(s), s.rellotge);
    if (!log.crea())
        return Failure("No se puede crear el fichero de registro de la actualización: " +
                       log.cami());
    log.escriu("Inici actualitzacio");
    const ContextActualitzacio c{s, log, VersioPrograma.curta(), plantilla(s)};
    // After a failed phase the log lacks its final line, which tells it from a completed run.
    if (!executaFases(c, BuidaComuns, fases)) return false;
    log.escriu("Final actualitzacio");
    return true;
}

QString CamiLogActualitzacio(const Sessio& s)
{
    // The version is part of the name, so a version 3.4 writes to ConversioA3.4.log and later
    // lines find the same file.
    return QDir(s.CamiDades).filePath("ConversioA" + VersioPrograma.curta() + ".log");
}

bool EscriuLogActualitzacio(const Sessio& s, const QString& text)
{
    LogActualitzacio log(CamiLogActualitzacio(s), s.rellotge);
    // False when the log cannot be continued; the text is then not written.
    if (!log.continua()) return false;
    log.escriu(text);
    return true;
}
