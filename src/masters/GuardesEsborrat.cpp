#include "GuardesEsborrat.h"

#include "db/Connexio.h"
#include "db/Referencies.h"
#include "db/RowSet.h"
#include "platform/Dialegs.h"

#include <QSqlQuery>

GuardesEsborrat::GuardesEsborrat(Connexio& c, const QString& codiPantalla)
    : c_(c)
{
    QSqlQuery q = c_.executa("SELECT NumRestriccio, NumLinia, NomTaulaDesti, NomCampOrigen, "
                             "NomCampDesti FROM TaulesAuxiliarsRelacionsExternes "
                             "WHERE CodiPantalla = ? ORDER BY NumRestriccio, NumLinia",
                             {codiPantalla});
    if (!q.isActive()) errorLectura_ = c_.lastError();
    while (q.next())
        linies_ << LiniaGuarda{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(),
                               q.value(3).toString(), q.value(4).toString()};
}

bool GuardesEsborrat::permet(const RowSet& rs, Dialegs& d) const
{
    QString error = errorLectura_;
    for (qsizetype i = 0; error.isEmpty() && i < linies_.size();) {
        const QString taula = linies_[i].NomTaulaDesti;
        const int trobades = troba(rs, i, &error);
        if (trobades > 0) {
            d.missatge(MissatgeUs(taula), Dialegs::Icona::Error);
            return false;
        }
    }
    if (error.isEmpty()) return true;
    d.missatge("No se pudo comprobar si otros registros utilizan este elemento\r\n" + error,
               Dialegs::Icona::Error);
    return false;
}

int GuardesEsborrat::troba(const RowSet& rs, qsizetype& i, QString* error) const
{
    const Dialecte& sql = c_.dialecte();
    const LiniaGuarda& primera = linies_[i];
    QStringList condicions;
    QVariantList valors;
    for (; i < linies_.size() && linies_[i].NumRestriccio == primera.NumRestriccio; ++i) {
        const LiniaGuarda& l = linies_[i];
        if (rs.indexCamp(l.NomCampOrigen) < 0) {
            *error = "El campo " + l.NomCampOrigen + " no existe";
            return -1;
        }
        // A Null value is referred to by no row: its line finds nothing.
        condicions << sql.NomCampSQL(l.NomCampDesti) + " = ?";
        valors << rs.valor(l.NomCampOrigen);
    }
    QSqlQuery q = c_.executa("SELECT 1 FROM " + sql.NomCampSQL(primera.NomTaulaDesti) + " WHERE " +
                                 condicions.join(" AND ") + " LIMIT 1",
                             valors);
    if (!q.isActive()) {
        *error = c_.lastError();
        return -1;
    }
    return q.next() ? 1 : 0;
}
