/*
 * Reads, saves, marks as dead and deletes the risks of negotiations, and words their state for
 * display. Each write runs in its own transaction, and a return before confirma stores nothing.
 * The risk's name and its DeadOffer flag are also held in Negociacions, so DesaRisc and
 * CanviaDeadOffer change both tables together.
 */
#include "RiscNegociacio.h"

#include "db/Connexio.h"
#include "db/Referencies.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "masters/Mestres.h"

#include <QSqlQuery>

namespace {

// A Null flag counts as not marked.
bool marcatRisc(const QVariant& v)
{
    return !v.isNull() && v.toInt() != 0;
}

const QString SqlRisc = QStringLiteral("SELECT * FROM NegociacionsRiscos WHERE CodiRisc = ?");

Result<qint64> negociacionsDelRisc(Connexio& c, int codiRisc)
{
    const Result<std::optional<QVariant>> n =
        c.cerca("SELECT COUNT(*) FROM Negociacions WHERE CodiRisc = ?", {codiRisc});
    if (!n) return n.failure();
    return n->value_or(0).toLongLong();
}

// The risk's row ready to be saved: a new one numbered after the highest.
Result<int> preparaRisc(RowSet& risc, std::optional<int> codiRisc)
{
    if (codiRisc) {
        // A code was given but its row is no longer there: reported as a conflict, not saved again
        // as a new risk.
        if (!risc.teFila()) return Failure(RowSet::errorConflicte());
        return *codiRisc;
    }
    // With 41 as the highest code the new risk gets 42. DesaRisc calls this inside its
    // transaction, before the row is added.
    const Result<qint64> numero =
        SeguentNumero(risc.connexio(), "SELECT MAX(CodiRisc) FROM NegociacionsRiscos");
    if (!numero) return numero.failure();
    const int codi = int(*numero);
    if (!risc.addNew() || !risc.setValor("CodiRisc", codi)) return risc.failure();
    // The flags start at 0 so that the new row does not hold Null in them.
    for (const char* camp : {"DeadOffer", "PortaFoli", "VeDePortafoli"})
        if (!risc.setValor(camp, 0)) return risc.failure();
    return codi;
}

} // namespace

QString EstatRisc::etiqueta() const
{
    if (!deadOffer) return {};
    return portafoli ? QStringLiteral("DEAD FILE") : QStringLiteral("DEAD OFFER");
}

QString EstatRisc::textBoto() const
{
    // A live risk outside the portfolio gives "Convertir en Dead Offer"; a dead one in it gives
    // "Recuperar Dead File".
    return (deadOffer ? QStringLiteral("Recuperar ") : QStringLiteral("Convertir en ")) +
           (portafoli ? QStringLiteral("Dead File") : QStringLiteral("Dead Offer"));
}

QString EstatRisc::pregunta() const
{
    if (deadOffer) return QString::fromUtf8("¿Seguro que quiere recuperar este riesgo?");
    return QString::fromUtf8("¿Seguro que quiere convertir este riesgo en 'Dead ") +
           (portafoli ? "File" : "Offer") + "'?";
}

Result<std::optional<FilaRisc>> LlegeixRisc(Connexio& c, int codiRisc)
{
    const Result<std::optional<QSqlRecord>> llegida =
        c.primera("SELECT NomRisc, DeadOffer, PortaFoli, VeDePortafoli FROM NegociacionsRiscos"
                  " WHERE CodiRisc = ?",
                  {codiRisc});
    if (!llegida) return llegida.failure();
    // An empty optional means that there is no such risk, apart from a failure to read.
    if (!*llegida) return std::optional<FilaRisc>();
    const QSqlRecord& q = **llegida;
    FilaRisc r;
    r.codi = codiRisc;
    r.nom = q.value(0).toString();
    // Either PortaFoli or VeDePortafoli is enough for the risk to be worded as a file instead of
    // an offer.
    r.estat = {marcatRisc(q.value(1)), marcatRisc(q.value(2)) || marcatRisc(q.value(3))};
    const Result<qint64> negociacions = negociacionsDelRisc(c, codiRisc);
    if (!negociacions) return negociacions.failure();
    r.negociacions = *negociacions;
    return std::optional<FilaRisc>(r);
}

Result<int> DesaRisc(Sessio& s, std::optional<int> codiRisc, const QString& nom)
{
    Connexio& c = s.connexio();
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    // A new risk has no code yet, so the query is given 0 and the row set serves to add the row.
    RowSet risc(c, SqlRisc, {codiRisc.value_or(0)});
    if (!risc.obre()) return risc.failure();
    const Result<int> codi = preparaRisc(risc, codiRisc);
    if (!codi) return codi;
    const QVariant abans = risc.valor("NomRisc");
    // Null is tested apart because it converts to an empty text: without it, a new risk with an
    // empty name would look unchanged and keep Null.
    if (abans.isNull() || abans.toString() != nom) {
        if (!risc.setValor("NomRisc", nom)) return risc.failure();
        // The copies of the name change with it, in the same transaction, so the two tables cannot
        // disagree if a later step fails. This update is written directly, without the history the
        // risk's own row gets.
        if (Result<> r =
                c.escriu("UPDATE Negociacions SET NomRisc = ? WHERE CodiRisc = ?", {nom, *codi});
            !r)
            return r.failure();
    }
    if (Result<> r = GravaAmbHistoric(s, risc, "NegociacionsRiscos"); !r) return r.failure();
    if (Result<> fet = tx.confirma(); !fet) return fet.failure();
    return codi;
}

Result<> CanviaDeadOffer(Connexio& c, int codiRisc, bool dead)
{
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    // Both tables take the same flag or neither does, as a failure in the second also undoes the
    // first.
    for (const char* taula : {"NegociacionsRiscos", "Negociacions"})
        if (Result<> r = c.escriu(QStringLiteral("UPDATE %1 SET DeadOffer = ? WHERE CodiRisc = ?")
                                      .arg(QLatin1String(taula)),
                                  {dead ? 1 : 0, codiRisc});
            !r)
            return r;
    return tx.confirma();
}

Result<bool> EsborraRisc(Connexio& c, int codiRisc)
{
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    const Result<qint64> negociacions = negociacionsDelRisc(c, codiRisc);
    if (!negociacions) return negociacions.failure();
    // False is an answer, not an error: negotiations still use the risk and nothing was deleted.
    if (*negociacions > 0) return false;
    // A negotiation saved since the count holds the risk by its key: the
    // engine refuses the delete.
    if (Result<> r = c.escriu("DELETE FROM NegociacionsRiscos WHERE CodiRisc = ?", {codiRisc}); !r)
        return FilaReferida(r.failure()) ? Result<bool>(false) : Result<bool>(r.failure());
    if (Result<> fet = tx.confirma(); !fet) return fet.failure();
    return true;
}
