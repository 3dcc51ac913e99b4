#include "AvisosCanvis.h"

#include "db/Connexio.h"
#include "foundation/Sessio.h"

#include <QSqlQuery>

namespace {

// The user's seen and unreported changes that a negotiation is told about.
const QString CanvisVistos =
    "Vista = 1 AND Informada IS NULL AND CodiUsuari = ? AND (NomTaula = 'NegociacionsColocacio' "
    "OR (NomTaula = 'NegociacionsAccions' AND NomCampModificat = 'DescripcioAccio'))";

} // namespace

std::optional<QStringList> MarcaCanvisVistos(Connexio& c, const QString& codiUsuari)
{
    Transaccio t(c);
    if (!t.ok()) return std::nullopt;
    QSqlQuery q = c.executa("SELECT DISTINCT n.NomRisc FROM Negociacions n WHERE EXISTS (SELECT 1 "
                            "FROM HistoricModificacions WHERE ValorClau1 = n.Codi AND " +
                                CanvisVistos + ") ORDER BY n.NomRisc",
                            {codiUsuari});
    if (!q.isActive()) return std::nullopt;
    QStringList riscos;
    while (q.next())
        riscos << q.value(0).toString();
    q.finish();
    if (riscos.isEmpty()) return riscos;
    const bool marcat =
        c.executaOk("UPDATE HistoricModificacions SET Informada = 1 WHERE " + CanvisVistos +
                        " AND ValorClau1 IN (SELECT Codi FROM Negociacions)",
                    {codiUsuari});
    if (!marcat || !t.confirma()) return std::nullopt;
    return riscos;
}

void InformaCanvisVistos(Sessio& s)
{
    const auto riscos = MarcaCanvisVistos(s.connexio(), s.CodiUsuariActual);
    for (const QString& risc : riscos.value_or(QStringList()))
        s.dialegs.informa("El gestor de la cuenta " + risc +
                          " ha visto las modificaciones hechas por Ud.");
}
