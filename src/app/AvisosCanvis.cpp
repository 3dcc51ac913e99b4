/*
 * Turns the unreported rows of the change history into notices for one user. CanvisVistosMarcats
 * reads the risk names and marks their rows in one transaction, and AvisosCanvisVistos words one
 * notice per name. Both statements share the condition in CanvisVistos, so each binds the user's
 * code to its one placeholder.
 */
#include "AvisosCanvis.h"

#include "db/Connexio.h"


namespace {

// The user's seen and unreported changes that a negotiation is told about.
const QString CanvisVistos =
    "Vista = 1 AND Informada IS NULL AND CodiUsuari = ? AND (NomTaula = 'NegociacionsColocacio' "
    "OR (NomTaula = 'NegociacionsAccions' AND NomCampModificat = 'DescripcioAccio'))";

} // namespace

Result<QStringList> CanvisVistosMarcats(Connexio& c, const QString& codiUsuari)
{
    Transaccio t(c);
    if (!t.ok()) return t.failure();
    const Result<QStringList> riscos =
        c.columna("SELECT DISTINCT n.NomRisc FROM Negociacions n WHERE EXISTS (SELECT 1 "
                  "FROM HistoricModificacions WHERE ValorClau1 = n.Codi AND " +
                      CanvisVistos + ") ORDER BY n.NomRisc",
                  {codiUsuari});
    // With no names there is nothing to mark, so the transaction is left without confirming it.
    if (!riscos || riscos->isEmpty()) return riscos;
    // The last condition matches the EXISTS above: a change whose negotiation no longer exists was
    // not listed, so it must stay unreported.
    if (Result<> marcat =
            c.escriu("UPDATE HistoricModificacions SET Informada = 1 WHERE " + CanvisVistos +
                         " AND ValorClau1 IN (SELECT Codi FROM Negociacions)",
                     {codiUsuari});
        !marcat)
        return marcat.failure();
    // The names go out only once the marks are confirmed, otherwise the same changes would be told
    // again.
    if (Result<> confirmada = t.confirma(); !confirmada) return confirmada.failure();
    return riscos;
}

Result<Notices> AvisosCanvisVistos(Connexio& c, const QString& codiUsuari)
{
    const Result<QStringList> riscos = CanvisVistosMarcats(c, codiUsuari);
    if (!riscos) return riscos.failure();
    Notices avisos;
    for (const QString& risc : *riscos)
        avisos << Notice{Notice::Kind::Information,
                         "El gestor de la cuenta " + risc +
                             " ha visto las modificaciones hechas por Ud."};
    return avisos;
}
