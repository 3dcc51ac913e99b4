/*
 * Numbers new rows, and deletes a row only when no listed reference names its key. A number
 * travels as a result, so `PosaNumero` can turn a failed read into the refusal of the save. A
 * delete opens a transaction, asks the references in order, runs the caller's dependent deletes
 * and then removes the row with its history. A failure in any of these steps returns before the
 * commit is reached.
 */
#include "Mestres.h"

#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"

namespace {

Result<bool> usa(Connexio& c, const Referencia& r, const QVariant& clau)
{
    QStringList iguals;
    for (const QString& columna : r.columnes)
        iguals << columna + " = ?";
    // The brackets keep the alternatives together: without them, a further condition joined with
    // AND would bind to the last column alone.
    QString sql = "SELECT 1 FROM " + r.taula + " WHERE (" + iguals.join(" OR ") + ")";
    if (!r.condicio.isEmpty()) sql += " AND " + r.condicio;
    const QVariant valor = r.comText ? QVariant(clau.toString()) : clau;
    // The key is repeated once per column, so two columns give two placeholders and two values.
    const Result<std::optional<QVariant>> fila =
        c.cerca(sql + " LIMIT 1", QVariantList(r.columnes.size(), valor));
    if (!fila) return fila.failure();
    return fila->has_value();
}

// Done when the row may go; otherwise the table that names it, or the
// failure of the check.
Result<> potAnar(Connexio& c, const QList<Referencia>& refs, const QVariant& clau)
{
    const Result<QString> taula = TaulaQueUsa(c, refs, clau);
    if (!taula) return taula.failure();
    if (!taula->isEmpty()) return Failure(MissatgeUs(*taula));
    return {};
}

} // namespace

Result<qint64> SeguentNumero(Connexio& c, const QString& sqlMaxim, const QVariantList& valors)
{
    const Result<std::optional<QVariant>> maxim = c.cerca(sqlMaxim, valors);
    if (!maxim) return maxim.failure();
    // MAX over an empty table returns a row holding Null, so both no row and a Null start at 1; a
    // maximum of 41 gives 42.
    return *maxim && !(*maxim)->isNull() ? (*maxim)->toLongLong() + 1 : qint64(1);
}

Failure SenseNumero(const Failure& motiu)
{
    return Failure("No se pudo obtener el código del nuevo registro\r\n" + motiu.message());
}

Result<> PosaNumero(RowSet& rs, const QString& camp, const Result<qint64>& numero, int longitud)
{
    if (!numero) return SenseNumero(numero.failure());
    // With a length of 3, 999 fits and 1000 is refused, before the field is touched.
    if (QString::number(*numero).size() > longitud) return Failure("No quedan códigos por asignar");
    if (!rs.setValor(camp, *numero)) return rs.failure();
    return {};
}

Result<> NumeraSiBuit(RowSet& rs, const QString& camp,
                      const std::function<Result<qint64>()>& seguent, int longitud)
{
    if (!rs.valor(camp).toString().trimmed().isEmpty()) return {};
    // `seguent` is called only here, so a typed code costs no query.
    return PosaNumero(rs, camp, seguent(), longitud);
}

Result<QString> TaulaQueUsa(Connexio& c, const QList<Referencia>& refs, const QVariant& clau)
{
    for (const Referencia& r : refs) {
        const Result<bool> usada = usa(c, r, clau);
        if (!usada) return usada.failure();
        if (*usada) return r.taula;
    }
    return QString();
}

Result<> EsborraNoUsat(Sessio& s, RowSet& rs, const QString& nomTaula, const QString& campClau,
                       const QList<Referencia>& refs, const EsborraDependents& dependents)
{
    if (!rs.teFila()) return Failure("No hay registro actual");
    // The original value is used because other tables name the key as stored, not an edit still
    // unsaved in the row set.
    const QVariant clau = rs.valorOriginal(campClau);
    Connexio& c = rs.connexio();
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    if (Result<> r = potAnar(c, refs, clau); !r) return r;
    // Dependents go after the check, so a refused delete has not touched them.
    if (dependents)
        if (Result<> r = dependents(clau); !r) return r;
    if (Result<> r = BorraAmbHistoric(s, rs, nomTaula); !r) return r;
    const Result<> fet = tx.confirma();
    // The row set dropped a row that is still stored; the failure told is
    // the commit's own.
    if (!fet) (void)rs.requery();
    return fet;
}
