#include "CanviCompte.h"

#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Numeros.h"
#include "settlements/CapcaLiquidacio.h"

#include <QSqlQuery>

namespace {

// The entry still there and not transferred; read inside the move.
Result<> movible(Connexio& c, const ClauApunt& a)
{
    QSqlQuery q = c.executa(
        "Select Traspassat From MovimentsFinancers Where CodiBanc = ? And NumApunt = ?",
        {a.CodiBanc, a.NumApunt});
    if (!q.isActive()) return c.lastFailure();
    if (!q.next()) return Failure(RowSet::errorConflicte());
    if (!ApuntSenseTraspassar(q.value(0))) return Failure(MissatgeApuntTraspassat);
    return {};
}

Result<> existeix(Connexio& c, qint64 codiBanc)
{
    QSqlQuery q = c.executa("Select Codi From Bancs Where Codi = ?", {codiBanc});
    if (!q.isActive()) return c.lastFailure();
    if (!q.next()) return Failure(MissatgeCompteInexistent);
    return {};
}

} // namespace

bool ApuntSenseTraspassar(const QVariant& traspassat)
{
    return traspassat.isNull() || traspassat.toString() == QLatin1String("0");
}

std::optional<qint64> CompteDesti(const QString& resposta)
{
    const std::optional<qint64> codi = EnterInicial(resposta);
    if (!codi || *codi == 0) return std::nullopt;
    return codi;
}

Result<qint64> MouApunt(Connexio& c, const ClauApunt& apunt, qint64 desti)
{
    if (desti == apunt.CodiBanc) return Failure(MissatgeMateixCompte);
    Transaccio tx(c);
    if (!tx.ok()) return c.lastFailure();
    if (Result<> r = existeix(c, desti); !r) return r.failure();
    if (Result<> r = movible(c, apunt); !r) return r.failure();
    const Result<qint64> numero = SeguentApunt(c, desti);
    if (!numero) return numero.failure();
    // The entry shows the bank it is now filed under, not the one it left.
    QSqlQuery q = c.executa("Update MovimentsFinancers Set CodiBanc = ?, NumApunt = ?, "
                            "NomBanc = (Select Nom From Bancs Where Codi = ?) "
                            "Where CodiBanc = ? And NumApunt = ? "
                            "And (Traspassat Is Null Or Traspassat = '0')",
                            {desti, *numero, desti, apunt.CodiBanc, apunt.NumApunt});
    if (!q.isActive()) return c.lastFailure();
    if (q.numRowsAffected() != 1) return Failure(MissatgeApuntTraspassat);
    if (!tx.confirma()) return c.lastFailure();
    return *numero;
}
