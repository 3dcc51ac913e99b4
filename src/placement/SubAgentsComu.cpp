/*
 * Reads and writes the sub-agents that hang from a contract or from one of its placement lines.
 * PareSubAgents decides which: it supplies the table, the key columns and their values, and every
 * query here is built from them. Saving and deleting each run in a transaction that covers the
 * sub-agent's row, its history and the TeSubAgents mark of the placement line, so that mark agrees
 * with the rows that exist.
 */
#include "SubAgentsComu.h"

#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "foundation/Numeros.h"
#include "foundation/Registres.h"


QString PareSubAgents::taula() const
{
    return colocacio ? "SubAgentsColocacio" : "SubAgentsComu";
}

// Must list the columns in the same order as valorsClau lists the values, since condicio and
// DesaSubAgent match them by position.
QStringList PareSubAgents::columnesClau() const
{
    if (!colocacio) return {"Codi"};
    return {"Codi", "CodiReasseguradora", "CodiDovrel"};
}

QVariantList PareSubAgents::valorsClau() const
{
    if (!colocacio) return {Codi};
    return {Codi, CodiReasseguradora, CodiDovrel};
}

// For a placement line this gives "Codi = ? AND CodiReasseguradora = ? AND CodiDovrel = ?", and
// for a contract "Codi = ?". The values are bound by the caller, in the order of valorsClau.
QString PareSubAgents::condicio() const
{
    QStringList iguals;
    for (const QString& columna : columnesClau())
        iguals << columna + " = ?";
    return iguals.join(" AND ");
}

const QStringList& TipusComisions()
{
    // The position is the number saved as TipusComisio, 0 for the first and 1 for the second, so
    // reordering the list would change the meaning of saved rows.
    static const QStringList tipus{"s/corretaje", "s/prima"};
    return tipus;
}

std::unique_ptr<RowSet> SubAgentsDe(Connexio& c, const PareSubAgents& pare)
{
    return std::make_unique<RowSet>(
        c, "SELECT * FROM " + pare.taula() + " WHERE " + pare.condicio(), pare.valorsClau());
}

Result<qint64> ComptaSubAgents(Connexio& c, const PareSubAgents& pare)
{
    return ValorEnterSQL(c, "SELECT count(*) FROM " + pare.taula() + " WHERE " + pare.condicio(),
                         pare.valorsClau());
}

Result<bool> SubAgentAssignat(Connexio& c, const PareSubAgents& pare, const QVariant& codiSubAgent)
{
    QVariantList valors = pare.valorsClau();
    // Goes last because its placeholder is the last one in the query.
    valors << codiSubAgent.toLongLong();
    const Result<std::optional<QVariant>> fila = c.cerca(
        "SELECT 1 FROM " + pare.taula() + " WHERE " + pare.condicio() + " AND CodiSubAgent = ?",
        valors);
    // A failed read is passed on as a failure, so it is not mistaken for a sub-agent that is free
    // to assign.
    if (!fila) return fila.failure();
    return fila->has_value();
}

std::optional<double> PercentComisio(const QString& text)
{
    return NumeroDelTipus(text.trimmed(), Percentatge + SenseMissatge);
}

namespace {

// The placement line's TeSubAgents as its rows stand now, written with its
// history when it changes.
Result<> marcaLinia(Sessio& s, const PareSubAgents& pare)
{
    // A contract has no such mark to keep, so there is nothing to do and that counts as success.
    if (!pare.colocacio) return {};
    Connexio& c = s.connexio();
    const Result<std::optional<QVariant>> quants = c.cerca(
        "SELECT count(*) FROM " + pare.taula() + " WHERE " + pare.condicio(), pare.valorsClau());
    if (!quants) return quants.failure();
    // Counted after the caller has written or deleted its row, so the change is included: deleting
    // the only sub-agent gives 0 and clears the mark.
    const bool te = quants->value_or(0).toLongLong() > 0;
    RowSet linia(c, "SELECT * FROM ColocacioComu WHERE " + pare.condicio(), pare.valorsClau());
    if (!linia.obre()) return linia.failure();
    // A missing line, or a mark that is already right, writes nothing and so adds no history.
    if (!linia.moveFirst() || ValorLogic(linia.valor("TeSubAgents")) == te) return {};
    if (!linia.setValor("TeSubAgents", te ? -1 : 0)) return linia.failure();
    return GravaAmbHistoric(s, linia, "ColocacioComu", true);
}

} // namespace

Result<> DesaSubAgent(Sessio& s, RowSet& files, const PareSubAgents& pare,
                      const std::optional<SubAgentNou>& nou, const ComisioSubAgent& comisio)
{
    // A new sub-agent must come with a row being added, and an edit without one; a mismatch is
    // refused before anything is touched.
    if (nou.has_value() != (files.mode() == RowSet::Mode::Afegint) || !files.teFila())
        return Failure("No hay registro actual");
    Connexio& c = files.connexio();
    Transaccio tx(c);
    if (!tx.ok()) {
        files.cancelUpdate();
        return tx.failure();
    }
    // The key and the sub-agent are written only for a new row; an edit changes just the
    // commission.
    if (nou) {
        const QStringList columnes = pare.columnesClau();
        const QVariantList valors = pare.valorsClau();
        for (int i = 0; i < columnes.size(); ++i)
            if (!files.setValor(columnes[i], valors[i])) return files.failure();
        if (Result<> r = files.setValors({{"CodiSubAgent", nou->CodiSubAgent.toLongLong()},
                                          {"NomSubAgent", nou->NomSubAgent}});
            !r)
            return r;
    }
    // The type is saved both as a number and as its text, so 1 goes with "s/prima". ImportComisio
    // is set to null on every save.
    if (Result<> r =
            files.setValors({{"TipusComisio", comisio.TipusComisio},
                             {"txtTipusComisio", TipusComisions().value(comisio.TipusComisio)},
                             {"PercentComisio", comisio.PercentComisio},
                             {"ImportComisio", QVariant()}});
        !r)
        return r;
    // Taken while the change is still pending, because a successful save makes the row set forget
    // it and a later failure has to bring it back.
    const RowSet::Edicio abans = files.edicio();
    if (Result<> r = GravaAmbHistoric(s, files, pare.taula(), true); !r) return r;
    Result<> fet = marcaLinia(s, pare);
    if (fet) fet = tx.confirma();
    if (fet) return {};
    // The row set took the row for saved, the database did not keep it: its
    // change is dropped as a failed write's is.
    files.restaura(abans);
    files.cancelUpdate();
    return fet;
}

Result<> EsborraSubAgent(Sessio& s, RowSet& files, const PareSubAgents& pare)
{
    Connexio& c = files.connexio();
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    if (Result<> r = BorraAmbHistoric(s, files, pare.taula()); !r) return r;
    // Runs after the deletion so that the count no longer includes the row; the transaction is
    // confirmed only if the mark could be updated too.
    Result<> fet = marcaLinia(s, pare);
    if (fet) fet = tx.confirma();
    if (fet) return {};
    (void)files.requery(); // the row set let go of a row the database keeps
    return fet;
}
