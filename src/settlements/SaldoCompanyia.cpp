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

// The column of a bordereau line's share that names a company of this kind
// on the reinsurer side; empty for a kind that has no reinsurer side.
QString columnaReasseguradora(const QString& tipusCia)
{
    if (tipusCia == QLatin1String("R")) return QStringLiteral("MED.CodiReasseguradora");
    if (tipusCia == QLatin1String("B")) return QStringLiteral("MED.CodiDovrel");
    return {};
}

// The lines of a reinsurer-side group, as its balance records hold them: a
// reinsurer's own shares, placed with no intermediary between; an
// intermediary's shares of the group's reinsurer behind it (none for its
// own account), so that a share counts in one group only.
QString liniesDelGrup(const QString& tipusCia)
{
    if (tipusCia == QLatin1String("R")) return " AND " + codiNet("MED.CodiDovrel") + " = ''";
    return " AND " + codiNet("MED.CodiReasseguradora") + " = G.Cia2";
}

// The bordereau totals of the groups by kind of bordereau, of the bordereaux
// dated after each group's latest record, whose final balance already holds
// those of its date and before: the headers on the cedent side, the
// company's shares in the lines on the reinsurer side.
Sentencia consultaBorders(const Dialecte& d, const QString& codi, const QString& tipusCia)
{
    const Sentencia g = grups(codi);
    Sentencia s;
    if (CostatCedent(tipusCia)) {
        s.afegeix("SELECT B.TipusBorder, " +
                  d.SumaImports("COALESCE(B.ImportBorder, 0) - COALESCE(B.RetencioCedent, 0)") +
                  " FROM Borders B INNER JOIN ");
        s.afegeix(g.sql, g.valors);
        s.afegeix(" ON 1 = 1");
    } else {
        s.afegeix("SELECT B.TipusBorder, " +
                  d.SumaImports("COALESCE(BM.ImportBorder, 0) - "
                                "COALESCE(BM.RetencioReasseguradora, 0)") +
                  " FROM Borders B INNER JOIN BordersMoviments BM ON B.idBorder = BM.idBorder"
                  " INNER JOIN MovimentsEconomicsDesglos MED ON BM.idMED = MED.idMED"
                  " INNER JOIN ");
        s.afegeix(g.sql, g.valors);
        s.afegeix(" ON " + columnaReasseguradora(tipusCia) + " = ?" + liniesDelGrup(tipusCia),
                  {codi});
    }
    s.afegeix(" AND B.CodiCedent = G.CodiCedent AND " + codiNet("B.CodiDovrel") +
              " = G.Dovrel AND B.Tipus = G.Tipus AND B.CodiRam = G.CodiRam"
              " AND B.DataBorder > G.MaxData GROUP BY B.TipusBorder");
    return s;
}

// Premiums add and claims and reserves subtract, seen from the cedent side;
// the reinsurer side sees them the other way round.
Result<Import> saldoTecnic(Connexio& c, const QString& codi, const QString& tipusCia)
{
    if (!CostatCedent(tipusCia) && columnaReasseguradora(tipusCia).isEmpty()) return Import{};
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

// The finalised settlement lines of the company in its groups that no
// balance record has taken in yet, net of their commission; an
// intermediary's in the group of the reinsurer they name.
Result<Import> cobramentsPagaments(Connexio& c, const QString& codi, const QString& tipusCia)
{
    const Sentencia g = grups(codi);
    Sentencia s;
    s.afegeix("SELECT " +
              c.dialecte().SumaImports("COALESCE(MFD.Import, 0) - COALESCE(MFD.Retencio, 0)") +
              " FROM MovimentsFinancersDetall MFD"
              " INNER JOIN MovimentsFinancers MF ON MFD.CodiBanc = MF.CodiBanc"
              " AND MFD.NumApunt = MF.NumApunt"
              " INNER JOIN MovimentsEconomicsDesglos MED ON MFD.idMED = MED.idMED"
              " INNER JOIN MovimentsEconomics MEC ON MED.Codi = MEC.Codi"
              " AND MED.NumMoviment = MEC.NumMoviment"
              " INNER JOIN CapcaComu Cap ON MED.Codi = Cap.Codi INNER JOIN ");
    s.afegeix(g.sql, g.valors);
    s.afegeix(" ON MEC.CodiCedent = G.CodiCedent AND " + codiNet("MEC.CodiDovrel") +
              " = G.Dovrel AND Cap.Tipus = G.Tipus AND Cap.CodiRam = G.CodiRam");
    if (tipusCia == QLatin1String("B")) s.afegeix(liniesDelGrup(tipusCia));
    s.afegeix(" WHERE MF.Finalitzat <> 0 AND MFD.DataCartaSaldoFinancer IS NULL"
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
    bool algun = false;
    const Result<> llegits =
        c.recorreEnFlux(consultaGrups(codi), [&](const QSqlQuery& grups) -> Result<> {
            algun = true;
            saldo.data = std::max(saldo.data, DataDeValor(grups.value(0)));
            const Result<Import> anterior = LlegeixImport(grups.value(1));
            if (!anterior) return anterior.failure();
            saldo.anterior += *anterior;
            return {};
        });
    if (!llegits) return llegits.failure();
    // Without a balance record there is no group to add anything up in.
    if (!algun) return saldo;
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
