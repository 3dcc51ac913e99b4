/*
 * Supports editing a contract's small lists: it numbers new rows, checks a typed billing year,
 * looks for existing history entries and saves a row. The lookups only report whether an entry
 * exists; DesaSubRegistre does not call them, so refusing a duplicate is up to the caller.
 */
#include "SubRegistres.h"

#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"

#include <QRegularExpression>

qint64 SeguentNumeroFila(RowSet& files, const QString& campNumero)
{
    if (files.recordCount() == 0 || !files.moveLast()) return 1;
    // This is the last row's number, not the highest, so the row set must be ordered by it: 1, 2,
    // 5 gives 6.
    return files.valor(campNumero).toLongLong() + 1;
}

std::optional<int> AnyFacturacio(const QString& text)
{
    static const QRegularExpression xifres("^[0-9]{4}$");
    const QString t = text.trimmed();
    if (!xifres.match(t).hasMatch()) return std::nullopt;
    const int any = t.toInt();
    if (any < 1980 || any > 2050) return std::nullopt;
    return any;
}

namespace {

Result<bool> hiHa(Connexio& c, const QString& sql, const QVariantList& valors)
{
    const Result<std::optional<QVariant>> fila = c.cerca(sql, valors);
    if (!fila) return fila.failure();
    // Finding no row is a successful answer of false; only a query that fails is a failure.
    return fila->has_value();
}

} // namespace

Result<bool> HiHaHistoricSinistres(Connexio& c, const QString& codiContracte, const QDate& data)
{
    return hiHa(c,
                "Select CodiContracte From HistoricSiniestralitat "
                "Where CodiContracte = ? And Data = ?",
                {codiContracte, data});
}

Result<bool> HiHaHistoricFacturacio(Connexio& c, const QString& codiContracte, int any)
{
    return hiHa(c,
                "Select CodiContracte From HistoricFacturacio "
                "Where CodiContracte = ? And CodiAny = ?",
                {codiContracte, any});
}

Result<> DesaSubRegistre(Sessio& s, RowSet& files, const QString& taula, bool nova,
                         const CampsFila& claus, const CampsFila& camps)
{
    if (nova && !files.addNew()) return files.failure();
    if (!nova && !files.teFila()) return Failure("No hay registro actual");
    // Key fields are written for a new row only; on an existing row `claus` is ignored.
    for (const auto& [camp, valor] : nova ? claus + camps : camps) {
        if (!files.setValor(camp, valor)) {
            const Failure motiu = files.failure();
            files.cancelUpdate();
            return motiu;
        }
    }
    return GravaAmbHistoric(s, files, taula, true);
}
