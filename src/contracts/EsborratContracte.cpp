#include "EsborratContracte.h"

#include "db/Connexio.h"

#include <QSqlQuery>

namespace {

struct Relacio {
    const char* taula;
    const char* clau;
    const char* linia;
};

constexpr Relacio Relacions[] = {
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

Result<QStringList> RelacionsContracte(Connexio& c, const QString& codi)
{
    QStringList linies;
    for (const Relacio& r : Relacions) {
        QSqlQuery q = c.executa(QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                    .arg(QLatin1String(r.taula), QLatin1String(r.clau)),
                                {codi});
        if (!q.isActive() || !q.next()) return c.lastFailure();
        if (q.value(0).toLongLong() > 0) linies << "   - " + QString::fromUtf8(r.linia);
    }
    return linies;
}
