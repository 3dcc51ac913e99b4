/*
 * Decides whether a row may be deleted by querying the tables that the screen's stored guard lines
 * point to. The constructor loads the lines once, sorted so that those of one guard are adjacent,
 * and `permet` then walks them with an index that `troba` advances. A failed load does not surface
 * in the constructor: it is kept, and `permet` refuses with it on each call.
 */
#include "GuardesEsborrat.h"

#include "db/Connexio.h"
#include "db/Referencies.h"
#include "db/RowSet.h"

#include <QSqlQuery>

GuardesEsborrat::GuardesEsborrat(Connexio& c, const QString& codiPantalla)
    : c_(c)
{
    // Guards that stopped coming would let a row in use go: nothing is
    // deleted unchecked.
    const Result<> llegides = c_.recorreEnFlux(
        "SELECT NumRestriccio, NumLinia, NomTaulaDesti, NomCampOrigen, NomCampDesti "
        "FROM TaulesAuxiliarsRelacionsExternes WHERE CodiPantalla = ? "
        "ORDER BY NumRestriccio, NumLinia",
        {codiPantalla}, [this](const QSqlQuery& q) {
            linies_ << LiniaGuarda{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(),
                                   q.value(3).toString(), q.value(4).toString()};
        });
    if (!llegides) errorLectura_ = llegides.failure();
}

Result<> GuardesEsborrat::permet(const RowSet& rs) const
{
    const auto noComprovat = [](const Failure& motiu) {
        return Failure("No se pudo comprobar si otros registros utilizan este elemento\r\n" +
                       motiu.message());
    };
    if (errorLectura_) return noComprovat(*errorLectura_);
    // The loop has no step of its own: `troba` moves `i`. It consumes at least one line when it
    // succeeds, since the first line matches its own number, and a failure leaves the loop at
    // once.
    for (qsizetype i = 0; i < linies_.size();) {
        // Taken before the call, because afterwards `i` stands on the next guard or past the end.
        const QString taula = linies_[i].NomTaulaDesti;
        const Result<bool> trobada = troba(rs, i);
        if (!trobada) return noComprovat(trobada.failure());
        if (*trobada) return Failure(MissatgeUs(taula));
    }
    return {};
}

Result<bool> GuardesEsborrat::troba(const RowSet& rs, qsizetype& i) const
{
    const Dialecte& sql = c_.dialecte();
    const LiniaGuarda& primera = linies_[i];
    QStringList condicions;
    QVariantList valors;
    // With guard numbers 1, 1, 2 the first call joins two conditions and leaves `i` on the third
    // line.
    for (; i < linies_.size() && linies_[i].NumRestriccio == primera.NumRestriccio; ++i) {
        const LiniaGuarda& l = linies_[i];
        if (rs.indexCamp(l.NomCampOrigen) < 0)
            return Failure("El campo " + l.NomCampOrigen + " no existe");
        // A Null value is referred to by no row: its line finds nothing.
        condicions << sql.NomCampSQL(l.NomCampDesti) + " = ?";
        valors << rs.valor(l.NomCampOrigen);
    }
    const Result<std::optional<QVariant>> fila =
        c_.cerca("SELECT 1 FROM " + sql.NomCampSQL(primera.NomTaulaDesti) + " WHERE " +
                     condicions.join(" AND ") + " LIMIT 1",
                 valors);
    if (!fila) return fila.failure();
    return fila->has_value();
}
