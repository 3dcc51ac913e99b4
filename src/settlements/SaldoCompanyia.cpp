#include "settlements/SaldoCompanyia.h"

#include "db/Connexio.h"
#include "db/Sentencia.h"
#include "settlements/DataValor.h"

#include <QSqlQuery>

namespace {

// One balance group: the parties, contract type and branch its records share.
struct GrupSaldo {
    QString CodiCedent, CodiDovrel, Tipus, CodiRam;
};

// A producer code as the balance groups compare it: a record, a bordereau or
// a movement without producer may hold Null, '' or ' ', all one group.
QString codiNet(const QString& expr)
{
    return "COALESCE(TRIM(" + expr + "), '')";
}

// The group's producer: the same code, or none on both sides.
void afegeixProductor(Sentencia& s, const Dialecte& d, const QString& columna,
                      const QString& codiDovrel)
{
    if (codiDovrel.isEmpty())
        s.afegeix(" AND " + d.SenseCodi(columna));
    else
        s.afegeix(" AND " + columna + " = ?", {codiDovrel});
}

// The column of a bordereau line's share that names a company of this kind
// on the reinsurer side; empty for a kind that has no reinsurer side.
QString columnaReasseguradora(const QString& tipusCia)
{
    if (tipusCia == QLatin1String("R")) return QStringLiteral("MED.CodiReasseguradora");
    if (tipusCia == QLatin1String("B")) return QStringLiteral("MED.CodiDovrel");
    return {};
}

bool costatCedent(const QString& tipusCia)
{
    return tipusCia == QLatin1String("C") || tipusCia == QLatin1String("D");
}

Import importDe(const QVariant& v)
{
    return Import::deValor(v).value_or(Import{});
}

Result<QSqlQuery> consulta(Connexio& c, const Sentencia& s)
{
    QSqlQuery q = c.executa(s.sql, s.valors);
    if (!q.isActive()) return c.lastFailure();
    return q;
}

// The statement of the bordereau totals of a group by kind of bordereau:
// the headers on the cedent side, the company's shares in the lines on the
// reinsurer side.
Sentencia consultaBorders(const Dialecte& d, const GrupSaldo& g, const QString& codi,
                          const QString& tipusCia)
{
    Sentencia s;
    if (costatCedent(tipusCia)) {
        s.afegeix("SELECT B.TipusBorder, " +
                      d.SumaImports("COALESCE(B.ImportBorder, 0) - COALESCE(B.RetencioCedent, 0)") +
                      " FROM Borders B WHERE B.CodiCedent = ?",
                  {g.CodiCedent});
    } else {
        s.afegeix("SELECT B.TipusBorder, " +
                      d.SumaImports("COALESCE(BM.ImportBorder, 0) - "
                                    "COALESCE(BM.RetencioReasseguradora, 0)") +
                      " FROM Borders B, BordersMoviments BM, MovimentsEconomicsDesglos MED"
                      " WHERE B.idBorder = BM.idBorder AND BM.idMED = MED.idMED"
                      " AND " +
                      columnaReasseguradora(tipusCia) + " = ? AND B.CodiCedent = ?",
                  {codi, g.CodiCedent});
    }
    afegeixProductor(s, d, "B.CodiDovrel", g.CodiDovrel);
    s.afegeix(" AND B.Tipus = ? AND B.CodiRam = ? GROUP BY B.TipusBorder", {g.Tipus, g.CodiRam});
    return s;
}

// Premiums add and claims and reserves subtract, seen from the cedent side;
// the reinsurer side sees them the other way round.
Result<Import> saldoTecnic(Connexio& c, const GrupSaldo& g, const QString& codi,
                           const QString& tipusCia)
{
    if (!costatCedent(tipusCia) && columnaReasseguradora(tipusCia).isEmpty()) return Import{};
    Result<QSqlQuery> consultat = consulta(c, consultaBorders(c.dialecte(), g, codi, tipusCia));
    if (!consultat) return consultat.failure();
    QSqlQuery& q = consultat.value();
    const bool cedent = costatCedent(tipusCia);
    Import tecnic;
    while (q.next()) {
        const Import import = importDe(q.value(1));
        const bool primes = q.value(0).toString() == QLatin1String("P");
        tecnic += primes == cedent ? import : -import;
    }
    return tecnic;
}

// The finalised settlement lines of the company in the group that no
// balance record has taken in yet, net of their commission.
Result<Import> cobramentsPagaments(Connexio& c, const GrupSaldo& g, const QString& codi,
                                   const QString& tipusCia)
{
    const Dialecte& d = c.dialecte();
    Sentencia s;
    s.afegeix("SELECT " + d.SumaImports("COALESCE(MFD.Import, 0) - COALESCE(MFD.Retencio, 0)") +
                  " FROM MovimentsFinancersDetall MFD, MovimentsEconomicsDesglos MED,"
                  " MovimentsEconomics MEC, MovimentsFinancers MF, CapcaComu Cap"
                  " WHERE MF.Finalitzat <> 0 AND MFD.idMED = MED.idMED AND MED.Codi = Cap.Codi"
                  " AND MED.Codi = MEC.Codi AND MED.NumMoviment = MEC.NumMoviment"
                  " AND MFD.CodiBanc = MF.CodiBanc AND MFD.NumApunt = MF.NumApunt"
                  " AND MEC.CodiCedent = ?",
              {g.CodiCedent});
    afegeixProductor(s, d, "MEC.CodiDovrel", g.CodiDovrel);
    s.afegeix(" AND Cap.Tipus = ? AND Cap.CodiRam = ? AND MFD.DataCartaSaldoFinancer IS NULL"
              " AND MFD.CodiCia = ? AND MFD.TipusCia = ?",
              {g.Tipus, g.CodiRam, codi, tipusCia});
    Result<QSqlQuery> q = consulta(c, s);
    if (!q) return q.failure();
    return q.value().next() ? importDe(q.value().value(0)) : Import{};
}

// The latest record of every balance group of the company. A group is one
// cedent, producer, contract type, branch and second company; a producer or
// second company missing counts alike however it is stored.
Sentencia consultaGrups(const QString& codi)
{
    const QString dovrel = codiNet("CodiDovrel"), cia2 = codiNet("CodiCia2");
    Sentencia s;
    s.afegeix("SELECT S.CodiCedent, i1.Dovrel, S.Tipus, S.CodiRam, i1.MaxData,"
              " S.SaldoFinancerFinal FROM SaldosFinancers S INNER JOIN"
              " (SELECT CodiCedent, " +
                  dovrel + " AS Dovrel, Tipus, CodiRam, " + cia2 +
                  " AS Cia2, MAX(DataSaldo) AS MaxData FROM SaldosFinancers WHERE CodiCia = ?"
                  " GROUP BY CodiCedent, " +
                  dovrel + ", Tipus, CodiRam, " + cia2 +
                  ") i1"
                  " ON S.CodiCedent = i1.CodiCedent AND " +
                  codiNet("S.CodiDovrel") + " = i1.Dovrel AND S.CodiCia = ? AND " +
                  codiNet("S.CodiCia2") +
                  " = i1.Cia2 AND S.Tipus = i1.Tipus AND S.CodiRam = i1.CodiRam"
                  " AND S.DataSaldo = i1.MaxData",
              {codi, codi});
    return s;
}

} // namespace

Result<SaldoCompanyia> CalculaSaldoCompanyia(Connexio& c, const QString& codi,
                                             const QString& tipusCia)
{
    Result<QSqlQuery> consultat = consulta(c, consultaGrups(codi));
    if (!consultat) return consultat.failure();
    QSqlQuery& grups = consultat.value();
    // The groups are read first: the per-group statements run on the same
    // connection.
    std::vector<std::pair<GrupSaldo, QDate>> llegits;
    SaldoCompanyia saldo;
    while (grups.next()) {
        const auto text = [&](int i) { return grups.value(i).toString(); };
        llegits.push_back({{text(0), text(1), text(2), text(3)}, DataDeValor(grups.value(4))});
        saldo.anterior += importDe(grups.value(5));
    }
    grups.finish();
    for (const auto& [grup, data] : llegits) {
        saldo.data = std::max(saldo.data, data);
        Result<Import> tecnic = saldoTecnic(c, grup, codi, tipusCia);
        if (!tecnic) return tecnic.failure();
        Result<Import> cobrat = cobramentsPagaments(c, grup, codi, tipusCia);
        if (!cobrat) return cobrat.failure();
        saldo.tecnic += *tecnic;
        saldo.cobramentsPagaments += *cobrat;
    }
    return saldo;
}
