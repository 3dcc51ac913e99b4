/*
 * Counts, table by table, the rows that still hang from a record and turns every table that has
 * some into one line of the message refusing its delete. RelacionsContracte hands the contract's
 * own table list to the general RegistresRelacionats. The first count that fails ends the run with
 * its failure, so an empty list means that each count ran and found nothing.
 */
#include "EsborratContracte.h"

#include "db/Connexio.h"


namespace {

constexpr RelacioRegistre Relacions[] = {
    {"SubAgentsComu", "Codi", "SubAgentes"},
    {"ColocacioComu", "Codi", "Colocación"},
    {"Capitals", "Codi", "Capitales"},
    {"DiccionariComu", "Codi", "Diccionario"},
    {"AccionsRealitzades", "CodiContracte", "Acciones"},
    {"MovimentsEconomics", "Codi", "Movimientos"},
    {"ClausulesComu", "CodiContracte", "Cláusulas"},
    {"LimitSinistres", "CodiContracte", "Límites de siniestros"},
    {"HistoricSiniestralitat", "CodiContracte", "Histórico de siniestros"},
    {"HistoricFacturacio", "CodiContracte", "Histórico de facturación"},
    {"LlistaFitxers", "Codi", "Ficheros"},
};

} // namespace

Result<QStringList> RegistresRelacionats(Connexio& c, const QString& codi,
                                         std::span<const RelacioRegistre> relacions)
{
    QStringList linies;
    for (const RelacioRegistre& r : relacions) {
        // A table or column name cannot be bound as a value, so both go into the text from the
        // list; only the code is bound.
        const Result<std::optional<QVariant>> files =
            c.cerca(QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                        .arg(QLatin1String(r.taula), QLatin1String(r.clau)),
                    {codi});
        if (!files) return files.failure();
        // A count that comes back without a value reads as 0. Three rows in Capitals give "   -
        // Capitales".
        if (files->value_or(QVariant()).toLongLong() > 0)
            linies << "   - " + QString::fromUtf8(r.linia);
    }
    return linies;
}

Result<QStringList> RelacionsContracte(Connexio& c, const QString& codi)
{
    return RegistresRelacionats(c, codi, Relacions);
}
