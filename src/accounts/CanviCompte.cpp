/*
 * Moves one entry from a financial account to another by rewriting its key. CompteDesti turns the
 * typed answer into an account code. MouApunt then checks the destination, checks the entry, takes
 * the destination's next number and updates the row, all in one transaction that is confirmed
 * last.
 */
#include "CanviCompte.h"

#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Numeros.h"
#include "settlements/CapcaLiquidacio.h"


namespace {

// The entry still there and not transferred; read inside the move.
Result<> movible(Connexio& c, const ClauApunt& a)
{
    // The inner optional tells a missing row from a Null stamp: no row is a conflict, while a Null
    // Traspassat means the entry can still move.
    const Result<std::optional<QVariant>> traspassat = c.cerca(
        "Select Traspassat From MovimentsFinancers Where CodiBanc = ? And NumApunt = ?",
        {a.CodiBanc, a.NumApunt});
    if (!traspassat) return traspassat.failure();
    if (!*traspassat) return Failure(RowSet::errorConflicte());
    if (!ApuntSenseTraspassar(**traspassat)) return Failure(MissatgeApuntTraspassat);
    return {};
}

Result<> existeix(Connexio& c, qint64 codiBanc)
{
    const Result<std::optional<QVariant>> banc =
        c.cerca("Select Codi From Bancs Where Codi = ?", {codiBanc});
    if (!banc) return banc.failure();
    if (!*banc) return Failure(MissatgeCompteInexistent);
    return {};
}

} // namespace

bool ApuntSenseTraspassar(const QVariant& traspassat)
{
    return traspassat.isNull() || traspassat.toString() == QLatin1String("0");
}

Result<std::optional<qint64>> CompteDesti(const QString& resposta)
{
    const Result<std::optional<qint64>> codi = RespostaEnter(resposta);
    // An empty optional does not compare equal to 0, so a blank answer and a refusal both fall
    // through and are returned as RespostaEnter gave them.
    if (codi && *codi == 0) return std::optional<qint64>();
    return codi;
}

Result<qint64> MouApunt(Connexio& c, const ClauApunt& apunt, qint64 desti)
{
    if (desti == apunt.CodiBanc) return Failure(MissatgeMateixCompte);
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    if (Result<> r = existeix(c, desti); !r) return r.failure();
    if (Result<> r = movible(c, apunt); !r) return r.failure();
    const Result<qint64> numero = SeguentApunt(c, desti);
    if (!numero) return numero.failure();
    // The entry shows the bank it is now filed under, not the one it left.
    const Result<qsizetype> mogut =
        c.escriuFiles("Update MovimentsFinancers Set CodiBanc = ?, NumApunt = ?, "
                      "NomBanc = (Select Nom From Bancs Where Codi = ?) "
                      "Where CodiBanc = ? And NumApunt = ? "
                      "And (Traspassat Is Null Or Traspassat = '0')",
                      {desti, *numero, desti, apunt.CodiBanc, apunt.NumApunt});
    if (!mogut) return mogut.failure();
    // The update repeats the condition movible has checked, so an entry transferred between the
    // two matches no row; the count is then 0 and the move ends before the commit.
    if (*mogut != 1) return Failure(MissatgeApuntTraspassat);
    if (Result<> confirmada = tx.confirma(); !confirmada) return confirmada.failure();
    return *numero;
}
