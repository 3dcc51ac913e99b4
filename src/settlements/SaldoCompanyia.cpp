#include "settlements/SaldoCompanyia.h"

#include "db/Connexio.h"
#include "db/Sentencia.h"
#include "db/DataValor.h"
#include "settlements/LiniesLiquidacio.h"

#include <QSqlQuery>

namespace {

// A producer or second company as the balance groups compare it: a record, a
// bordereau or a movement without one may hold Null, '' or ' ', all alike.
QString codiNet(const QString& expr)
{
    return "COALESCE(TRIM(" + expr + "), '')";
}

// The company's balance groups, one row each with the date of its latest
// record, under the alias G: a group is one cedent, producer, contract type,
// branch and second company.
Sentencia grups(const QString& codi)
{
    const QString dovrel = codiNet("CodiDovrel"), cia2 = codiNet("CodiCia2");
    return Sentencia().afegeix("(SELECT CodiCedent, " + dovrel + " AS Dovrel, Tipus, CodiRam, " +
                                   cia2 + " AS Cia2, MAX(DataSaldo) AS MaxData"
                                   " FROM SaldosFinancers WHERE CodiCia = ?"
                                   " GROUP BY CodiCedent, " +
                                   dovrel + ", Tipus, CodiRam, " + cia2 + ") G",
                               {codi});
}

// The column of a bordereau that names a company of this kind: the header's
// on the cedent side, the line's share's on the reinsurer side; empty for a
// kind that has no side in a bordereau.
QString columnaBorder(const QString& tipusCia)
{
    if (tipusCia == QLatin1String("C")) return QStringLiteral("B.CodiCedent");
    if (tipusCia == QLatin1String("D")) return QStringLiteral("B.CodiDovrel");
    if (tipusCia == QLatin1String("R")) return QStringLiteral("MED.CodiReasseguradora");
    if (tipusCia == QLatin1String("B")) return QStringLiteral("MED.CodiDovrel");
    return {};
}

// The group of a bordereau of the cedent side, or of a line's share on the
// reinsurer side, as the balance records keep it: a reinsurer's own shares,
// placed with no intermediary between, in its one group of a contract type
// and branch; an intermediary's in the group of the reinsurer behind it
// (its own account for none), so that a share counts in one group only.
QString grupDeBorder(const QString& tipusCia)
{
    const QString cia2 =
        tipusCia == QLatin1String("B") ? codiNet("MED.CodiReasseguradora") : QStringLiteral("''");
    return "G.Cia2 = " + cia2 + " AND B.CodiCedent = G.CodiCedent AND " + codiNet("B.CodiDovrel") +
           " = G.Dovrel AND B.Tipus = G.Tipus AND B.CodiRam = G.CodiRam";
}

// The company's bordereau totals by kind of bordereau: the headers of its
// bordereaux on the cedent side, its shares in the lines on the reinsurer
// side, of the bordereaux dated after their group's latest record, whose
// final balance already holds those of its date and before, and of every
// bordereau of a group without a record yet, whose balance starts at 0.
Sentencia consultaBorders(const Dialecte& d, const QString& codi, const QString& tipusCia)
{
    const Sentencia g = grups(codi);
    Sentencia s;
    if (CostatCedent(tipusCia))
        s.afegeix("SELECT B.TipusBorder, " +
                  d.SumaImports("COALESCE(B.ImportBorder, 0) - COALESCE(B.RetencioCedent, 0)") +
                  " FROM Borders B LEFT JOIN ");
    else
        s.afegeix("SELECT B.TipusBorder, " +
                  d.SumaImports("COALESCE(BM.ImportBorder, 0) - "
                                "COALESCE(BM.RetencioReasseguradora, 0)") +
                  " FROM Borders B INNER JOIN BordersMoviments BM ON B.idBorder = BM.idBorder"
                  " INNER JOIN MovimentsEconomicsDesglos MED ON BM.idMED = MED.idMED"
                  " LEFT JOIN ");
    s.afegeix(g.sql, g.valors);
    s.afegeix(" ON " + grupDeBorder(tipusCia) + " WHERE " + columnaBorder(tipusCia) + " = ?",
              {codi});
    if (tipusCia == QLatin1String("R")) s.afegeix(" AND " + codiNet("MED.CodiDovrel") + " = ''");
    s.afegeix(" AND (G.MaxData IS NULL OR B.DataBorder > G.MaxData) GROUP BY B.TipusBorder");
    return s;
}

// Premiums add and claims and reserves subtract, seen from the cedent side;
// the reinsurer side sees them the other way round.
Result<Import> saldoTecnic(Connexio& c, const QString& codi, const QString& tipusCia)
{
    if (columnaBorder(tipusCia).isEmpty()) return Import{};
    const bool cedent = CostatCedent(tipusCia);
    Import tecnic;
    const Result<> llegits = c.recorreEnFlux(consultaBorders(c.dialecte(), codi, tipusCia),
                                             [&](const QSqlQuery& q) -> Result<> {
        const Result<Import> import = LlegeixImport(q.value(1));
        if (!import) return import.failure();
        const bool primes = q.value(0).toString() == QLatin1String("P");
        tecnic += primes == cedent ? *import : -*import;
        return {};
    });
    if (!llegits) return llegits.failure();
    return tecnic;
}

// The finalised settlement lines of the company that no balance record has
// taken in yet, net of their commission: each belongs to one of its groups,
// with a record or not.
Result<Import> cobramentsPagaments(Connexio& c, const QString& codi, const QString& tipusCia)
{
    Sentencia s;
    s.afegeix("SELECT " +
                  c.dialecte().SumaImports("COALESCE(MFD.Import, 0) - COALESCE(MFD.Retencio, 0)") +
                  " FROM MovimentsFinancersDetall MFD"
                  " INNER JOIN MovimentsFinancers MF ON MFD.CodiBanc = MF.CodiBanc"
                  " AND MFD.NumApunt = MF.NumApunt"
                  " WHERE MF.Finalitzat <> 0 AND MFD.DataCartaSaldoFinancer IS NULL"
                  " AND MFD.CodiCia = ? AND MFD.TipusCia = ?",
              {codi, tipusCia});
    const Result<std::optional<QVariant>> suma = c.cerca(s.sql, s.valors);
    if (!suma) return suma.failure();
    return LlegeixImport(suma->value_or(QVariant()));
}

// The latest record of every balance group of the company.
Sentencia consultaGrups(const QString& codi)
{
    const Sentencia g = grups(codi);
    Sentencia s;
    s.afegeix("SELECT G.MaxData, S.SaldoFinancerFinal FROM SaldosFinancers S INNER JOIN ");
    s.afegeix(g.sql, g.valors);
    s.afegeix(" ON S.CodiCedent = G.CodiCedent AND " + codiNet("S.CodiDovrel") +
                  " = G.Dovrel AND S.CodiCia = ? AND " + codiNet("S.CodiCia2") +
                  " = G.Cia2 AND S.Tipus = G.Tipus AND S.CodiRam = G.CodiRam"
                  " AND S.DataSaldo = G.MaxData",
              {codi});
    return s;
}

Result<SaldoCompanyia> calculaSaldoCompanyia(Connexio& c, const QString& codi,
                                             const QString& tipusCia)
{
    SaldoCompanyia saldo;
    const Result<> llegits =
        c.recorreEnFlux(consultaGrups(codi), [&](const QSqlQuery& grups) -> Result<> {
            saldo.data = std::max(saldo.data, DataDeValor(grups.value(0)));
            const Result<Import> anterior = LlegeixImport(grups.value(1));
            if (!anterior) return anterior.failure();
            saldo.anterior += *anterior;
            return {};
        });
    if (!llegits) return llegits.failure();
    Result<Import> tecnic = saldoTecnic(c, codi, tipusCia);
    if (!tecnic) return tecnic.failure();
    Result<Import> cobrat = cobramentsPagaments(c, codi, tipusCia);
    if (!cobrat) return cobrat.failure();
    saldo.tecnic = *tecnic;
    saldo.cobramentsPagaments = *cobrat;
    return saldo;
}

} // namespace

Result<SaldoCompanyia> CalculaSaldoCompanyia(Connexio& c, const QString& codi,
                                             const QString& tipusCia)
{
    // The final balance the window shows is worked out here as well, so that
    // one beyond what an amount holds is refused with the rest.
    return CalculaImport([&]() -> Result<SaldoCompanyia> {
        Result<SaldoCompanyia> saldo = calculaSaldoCompanyia(c, codi, tipusCia);
        if (saldo) (void)saldo->final();
        return saldo;
    });
}
