/*
 * Changes the clause links, movements and disk files behind a contract's tabs, reporting refusals
 * as values. Bulk deletion walks a list of movement numbers, puts the shared row set on each with
 * VesAMoviment and deletes the current row together with its breakdown. An outer transaction holds
 * the whole run and an inner one each movement, so a refusal undoes that movement alone, while a
 * failed final confirmation undoes them all.
 */
#include "DetallsContracte.h"

#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "platform/Fitxers.h"

#include <QFileInfo>

Result<VincleClausula> VinculaClausula(Connexio& c, const QString& codiContracte,
                                       const QVariant& codiClausula)
{
    const Result<> vinculada =
        c.escriu("INSERT INTO ClausulesComu (CodiContracte, CodiClausula) VALUES (?, ?)",
                 {codiContracte, codiClausula});
    // A repeated key means that the link exists, which the caller can tell apart from a real
    // failure.
    if (vinculada) return VincleClausula::Fet;
    if (ClauRepetida(vinculada.failure())) return VincleClausula::JaHiEra;
    return vinculada.failure();
}

Result<> DesvinculaClausula(Connexio& c, const QString& codiContracte,
                            const QVariant& codiClausula)
{
    return c.escriu("DELETE FROM ClausulesComu WHERE CodiContracte = ? AND CodiClausula = ?",
                    {codiContracte, codiClausula});
}

bool VesAMoviment(RowSet& moviments, qint64 numMoviment)
{
    const int camp = moviments.indexCamp("NumMoviment");
    // Moving to the first row makes the result independent of where the row set stood; an empty
    // set ends the search here.
    if (camp < 0 || !moviments.moveFirst()) return false;
    return moviments.cerca([camp, numMoviment](const RowSet::Registre& r) {
        const QVariant v = r.valor(camp);
        return !v.isNull() && v.toLongLong() == numMoviment;
    });
}

namespace {

// The current movement and its breakdown rows, under a savepoint of their
// own: a refusal takes back the breakdown rows already deleted.
Result<> esborraMoviment(Sessio& s, RowSet& moviments)
{
    Connexio& c = moviments.connexio();
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    // The key comes from the current row, so the breakdown goes while that row still stands.
    if (Result<> esborrats =
            c.escriu("DELETE FROM MovimentsEconomicsDesglos WHERE Codi = ? AND NumMoviment = ?",
                     {moviments.valor("Codi"), moviments.valor("NumMoviment")});
        !esborrats)
        return esborrats;
    if (Result<> r = BorraAmbHistoric(s, moviments, "MovimentsEconomics"); !r) return r;
    return tx.confirma();
}

} // namespace

Result<EsborratMoviments> EsborraMoviments(Sessio& s, RowSet& moviments,
                                           const QList<qint64>& numeros)
{
    Connexio& c = moviments.connexio();
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    EsborratMoviments fet;
    for (const qint64 numero : numeros) {
        // Each number is looked up afresh, because the previous deletion may have moved the row
        // set.
        if (!VesAMoviment(moviments, numero) || !ValorLogic(moviments.valor("Modificable")))
            continue;
        if (Result<> r = esborraMoviment(s, moviments))
            ++fet.esborrats;
        else
            fet.refusats.append({numero, r.failure()});
    }
    if (Result<> confirmada = tx.confirma(); !confirmada) return confirmada.failure();
    return fet;
}

Result<> EsborraFitxerDisc(const QString& cami)
{
    const QFileInfo fitxer(cami);
    // exists() follows links and is false for a dangling one, so isSymLink keeps such a link from
    // passing as a missing file.
    if (cami.trimmed().isEmpty() || (!fitxer.exists() && !fitxer.isSymLink())) return {};
    if (!fitxer.isFile() && !fitxer.isSymLink())
        return Failure(QStringLiteral("«%1» no es un fichero").arg(cami));
    if (const std::optional<ErrorFitxer> error = EsborraFitxer(cami))
        return Failure(
            QStringLiteral("No se pudo eliminar el fichero «%1»: %2").arg(cami, error->descripcio));
    return {};
}
