/*
 * Copies definition rows from a template database into the live one, group by group, in the order
 * of a fixed table of groups. Each group's rule decides whether existing live rows are kept,
 * replaced key by key, or replaced with their whole table. Control runs from the group to its keys
 * and from each key to its tables, with one transaction around the group and another around each
 * replacement inside it. The first failure ends the run, and groups already committed stay.
 */
#include "PresaDefinicions.h"

#include "db/Connexio.h"
#include "upgrade/CopiaFiles.h"
#include "upgrade/LogActualitzacio.h"

// One row of the table below, which is filled by position: a field added or moved here must be
// added or moved in every row there.
struct PresaDefinicions::Grup {
    enum class Regla {
        ClauNova,         // the key's rows taken over where the live database lacks the key
        ClauSubstituida,  // every key of the template replaced
        TaulaSubstituida, // the whole table replaced
        FilaNova,         // rows added where missing, live rows untouched
    };

    // Written to the log when the group starts, whereas the label after it goes to the progress
    // callback.
    QString log;
    QString etiqueta;
    QString taula; // the main table, read from the template
    QString clau;  // its key column, also in the detail tables
    // Emptied of the key in this order before anything is copied; the screens group lists its
    // detail tables first here and its main table first among the copies.
    QStringList esborrats;
    QStringList copies;
    QString taulaTipus; // replaced whole before the keys
    Regla regla;
};

namespace {

using Regla = PresaDefinicions::Grup::Regla;

// Groups run from top to bottom, so one that fails keeps those after it from starting.
const PresaDefinicions::Grup Grups[] = {
    {"Inici actualitzacio informes",
     "Actualizando informes",
     "ImpressionsDefinicioGeneral",
     "Clau",
     {"ImpressionsDefinicioGeneral", "ImpressionsDefinicioCamps", "ImpressionsFiltres",
      "ImpressionsRelacions"},
     {"ImpressionsDefinicioGeneral", "ImpressionsDefinicioCamps", "ImpressionsFiltres",
      "ImpressionsRelacions"},
     "ImpressionsTipusCamps",
     Regla::ClauNova},
    {"Inici actualitzacio llistes",
     "Actualizando listas",
     "SeleccioLlistes",
     "Llista",
     {"SeleccioLlistes", "Llistes", "LlistesPossibles"},
     {"SeleccioLlistes", "Llistes", "LlistesPossibles"},
     {},
     Regla::ClauNova},
    {"Inici actualitzacio pantalles",
     "Actualizando pantallas",
     "TaulesAuxiliarsDefinicioPantalles",
     "CodiPantalla",
     {"TaulesAuxiliarsDefinicioCamps", "TaulesAuxiliarsRelacionsExternes",
      "TaulesAuxiliarsDefinicioPantalles"},
     {"TaulesAuxiliarsDefinicioPantalles", "TaulesAuxiliarsRelacionsExternes",
      "TaulesAuxiliarsDefinicioCamps"},
     {},
     Regla::ClauSubstituida},
    {"Inici actualitzacio llista de camps",
     "Actualizando lista de campos",
     "NomCamps",
     "NomCamp",
     {},
     {},
     {},
     Regla::TaulaSubstituida},
    {"Inici actualitzacio definicio exportacions",
     "Actualizando def. exportaciones",
     "ExportacionsDefinicioGeneral",
     "Clau",
     {"ExportacionsDefinicioGeneral", "ExportacionsDefinicioCamps", "ExportacionsRelacions"},
     {"ExportacionsDefinicioGeneral", "ExportacionsDefinicioCamps", "ExportacionsRelacions"},
     "ExportacionsTipusCamps",
     Regla::ClauNova},
    {"Inici actualitzacio llista de taules",
     "Actualizando llista de taules",
     "HistoricTaules",
     "NomTaula",
     {},
     {"HistoricTaules"},
     {},
     Regla::FilaNova},
};

} // namespace

PresaDefinicions::PresaDefinicions(Connexio& viva, Connexio& plantilla, LogActualitzacio& log,
                                   bool buidaComuns, Avanc avanc)
    : viva_(viva)
    , plantilla_(plantilla)
    , log_(log)
    , buidaComuns_(buidaComuns)
    , avanc_(std::move(avanc))
{
}

PresaDefinicions::~PresaDefinicions() = default;

Result<> PresaDefinicions::executa()
{
    const QStringList taules = plantilla_.taules();
    // Lookups use lower-case names, so the set must hold the template's tables in lower case too.
    taulesPlantilla_ = QSet<QString>(taules.begin(), taules.end());
    for (const Grup& g : Grups)
        if (Result<> pres = presa(g); !pres) return pres;
    return {};
}

// Logs the error with its command and builds the message for the caller. The failure is already
// logged here, so callers pass it up as it is.
Failure PresaDefinicions::falla(const QString& taula, const QString& error, const QString& comanda)
{
    log_.error(error, comanda);
    return Failure("No se han podido copiar los registros de la tabla " + taula + ":\n" + error);
}

// A group whose main table the template lacks is passed over without a trace;
// the audited tables' line is written all the same. A group lands as one
// transaction, each key within it undone alone when it fails; the keys taken
// over before the failure stay, as they would one by one.
Result<> PresaDefinicions::presa(const Grup& g)
{
    const bool hiEs = taulesPlantilla_.contains(g.taula.toLower());
    if (g.regla == Regla::FilaNova) log_.escriu(g.log);
    if (!hiEs) return {};
    if (g.regla != Regla::FilaNova) log_.escriu(g.log);
    Transaccio grup(viva_);
    if (!grup.ok()) return falla(g.taula, grup.failure().message(), "BEGIN");
    const Result<> pres = presaGrup(g);
    // Commits even when a key failed, which is what keeps the earlier keys. If the commit fails as
    // well, its failure is the one returned; the key's own is already in the log.
    if (const Result<> fet = grup.confirma(); !fet)
        return falla(g.taula, fet.failure().message(), "COMMIT");
    return pres;
}

Result<> PresaDefinicions::presaGrup(const Grup& g)
{
    // The type table is replaced even if no key of the group turns out to need copying.
    if (!g.taulaTipus.isEmpty() && taulesPlantilla_.contains(g.taulaTipus.toLower()))
        if (Result<> tipus = substitueixTaula(g.taulaTipus); !tipus) return tipus;
    const Result<QStringList> claus = clausPlantilla(g);
    if (!claus) return claus.failure();
    // The total counts the main table's rows in the template, before it is known which keys will
    // be skipped.
    if (avanc_.grup) avanc_.grup(g.etiqueta, int(claus->size()));
    // Here the keys served only for that total; the rows are copied in one go and report their own
    // progress.
    if (g.regla == Regla::TaulaSubstituida) return substitueixTaula(g.taula, avanc_.fila);
    int fetes = 0;
    for (const QString& clau : *claus) {
        if (Result<> presa = presaClau(g, clau); !presa) return presa;
        // A key skipped because the live database has it still counts, so progress reaches the
        // total.
        if (avanc_.fila) avanc_.fila(++fetes);
    }
    return {};
}

// Reads with the template's dialect, as the two databases may quote names differently. A key held
// by two rows is returned twice; the second pass skips it or replaces it with the same rows.
Result<QStringList> PresaDefinicions::clausPlantilla(const Grup& g)
{
    const Dialecte& d = plantilla_.dialecte();
    const QString sql = "SELECT " + d.NomCampSQL(g.clau) + " FROM " + d.NomCampSQL(g.taula);
    Result<QStringList> claus = plantilla_.columna(sql);
    if (!claus) return falla(g.taula, claus.failure().message(), sql);
    return claus;
}

// Deletion and copy share a transaction: a failed copy returns before the commit, so the old rows
// come back.
Result<> PresaDefinicions::substitueixTaula(const QString& taula,
                                            const std::function<void(int)>& fila)
{
    Transaccio t(viva_);
    const QString sql = "DELETE FROM " + viva_.dialecte().NomCampSQL(taula);
    if (!t.ok()) return falla(taula, t.failure().message(), "BEGIN");
    if (Result<> esborrat = viva_.escriu(sql); !esborrat)
        return falla(taula, esborrat.failure().message(), sql);
    if (Result<> copiada = copia(taula, {}, {}, fila); !copiada) return copiada;
    if (const Result<> fet = t.confirma(); !fet)
        return falla(taula, fet.failure().message(), "COMMIT");
    return {};
}

Result<> PresaDefinicions::presaClau(const Grup& g, const QString& clau)
{
    const Dialecte& d = viva_.dialecte();
    const QString condicio = " WHERE " + d.NomCampSQL(g.clau) + " = ?";
    // With ClauNova, a key already live is left alone when buidaComuns_ is false and replaced when
    // it is true. ClauSubstituida never asks.
    const bool nomesSiFalta =
        g.regla == Regla::FilaNova || (g.regla == Regla::ClauNova && !buidaComuns_);
    if (nomesSiFalta) {
        // Only the main table is asked; detail rows without a main row don't make the key count as
        // present.
        const QString sql = "SELECT 1 FROM " + d.NomCampSQL(g.taula) + condicio;
        const Result<std::optional<QVariant>> hiEs = viva_.cerca(sql, {clau});
        if (!hiEs) return falla(g.taula, hiEs.failure().message(), sql);
        if (*hiEs) return {};
    }
    if (g.regla == Regla::FilaNova) return copia(g.taula, g.clau, clau);
    Transaccio t(viva_);
    if (!t.ok()) return falla(g.taula, t.failure().message(), "BEGIN");
    // Runs for a missing key too, clearing detail rows left under it that would otherwise mix with
    // the copied ones.
    for (const QString& taula : g.esborrats) {
        const QString sql = "DELETE FROM " + d.NomCampSQL(taula) + condicio;
        if (Result<> esborrat = viva_.escriu(sql, {clau}); !esborrat)
            return falla(taula, esborrat.failure().message(), sql);
    }
    for (const QString& taula : g.copies)
        if (Result<> copiada = copia(taula, g.clau, clau); !copiada) return copiada;
    if (const Result<> fet = t.confirma(); !fet)
        return falla(g.taula, fet.failure().message(), "COMMIT");
    return {};
}

// With an empty column the whole table is copied; otherwise only the rows where that column holds
// the value.
Result<> PresaDefinicions::copia(const QString& taula, const QString& columna, const QString& valor,
                                 const std::function<void(int)>& fila)
{
    // One copier per table is kept and used again for later keys, rather than built anew for each.
    auto& c = copies_[taula.toLower()];
    if (!c) c = std::make_shared<CopiaTaula>(plantilla_, viva_, taula);
    CopiaTaula::Avanc avanc;
    // Holds the callback by reference, so it must not outlive this call.
    if (fila) avanc = [&fila](qint64 n) { fila(int(n)); };
    const CopiaTaula::Resultat r =
        c->copia(CopiaTaula::Mode::Sencera, columna, columna.isEmpty() ? QVariant() : valor, avanc);
    if (!r.error.isEmpty()) return falla(taula, r.error, r.comanda);
    return {};
}
