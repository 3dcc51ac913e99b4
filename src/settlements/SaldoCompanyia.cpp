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

// The company's bordereaux of its groups: those dated after their group's
// latest record, whose final balance already holds those of its date and
// before, and every one of a group without a record yet, whose balance
// starts at 0; `columnes` of them, from `taules` joined to the headers,
// grouped by `agrupa`.
Sentencia consultaBordersSaldo(const QString& codi, const QString& tipusCia,
                               const QString& columnes, const QString& taules,
                               const QString& agrupa)
{
    const Sentencia g = grups(codi);
    Sentencia s;
    s.afegeix("SELECT " + columnes + " FROM Borders B " + taules + "LEFT JOIN ");
    s.afegeix(g.sql, g.valors);
    s.afegeix(" ON " + grupDeBorder(tipusCia) + " WHERE " + columnaBorder(tipusCia) + " = ?",
              {codi});
    if (tipusCia == QLatin1String("R")) s.afegeix(" AND " + codiNet("MED.CodiDovrel") + " = ''");
    s.afegeix(" AND (G.MaxData IS NULL OR B.DataBorder > G.MaxData)" + agrupa);
    return s;
}

// The three amount columns of the rows `origen`, each summed, a missing
// amount as 0.
QString sumesImports(const Dialecte& d, const QString& origen, const char* const (&camps)[3])
{
    QStringList sumes;
    for (const char* camp : camps)
        sumes << d.SumaImports("COALESCE(" + origen + '.' + camp + ", 0)");
    return sumes.join(", ");
}

// The kind of bordereau, the settlement type and the three received amounts
// summed, of the rows `origen` (a header or a line) of the bordereaux.
QString sumesBorderSaldo(const Dialecte& d, const QString& origen, const QString& tipusLiquidacio)
{
    return "B.TipusBorder, " + tipusLiquidacio + ", " +
           sumesImports(d, origen, {"ImportBorder", "RetencioCedent", "RetencioReasseguradora"});
}

const QString TaulesLiniesSaldo =
    QStringLiteral("INNER JOIN BordersMoviments BM ON B.idBorder = BM.idBorder"
                   " INNER JOIN MovimentsEconomicsDesglos MED ON BM.idMED = MED.idMED"
                   " INNER JOIN MovimentsEconomics MEC ON MED.Codi = MEC.Codi"
                   " AND MED.NumMoviment = MEC.NumMoviment ");
const QString TipusLiquidacioSaldo = QStringLiteral("COALESCE(MEC.TipusLiquidacio, 0)");

// Sums of the company's bordereaux by kind and settlement type, and
// whether the headers' sums hold them already, as standard ones.
struct SumesBordersSaldo {
    Sentencia consulta;
    bool enCapcaleres = false;
};

// Its shares in the lines on the reinsurer side; on the cedent side the
// headers of its bordereaux, which hold every line at its whole share, and
// apart, to take them back to what passes through the office, the lines of
// movements settled by current account of the bordereaux finalised, whose
// headers hold their lines' sums.
QList<SumesBordersSaldo> consultesBordersSaldo(const Dialecte& d, const QString& codi,
                                               const QString& tipusCia)
{
    const QString perTipus = " GROUP BY B.TipusBorder, " + TipusLiquidacioSaldo;
    const QString linies = sumesBorderSaldo(d, "BM", TipusLiquidacioSaldo);
    if (!CostatCedent(tipusCia))
        return {{consultaBordersSaldo(codi, tipusCia, linies, TaulesLiniesSaldo, perTipus)}};
    const QString standard = QString::number(Standard);
    return {{consultaBordersSaldo(codi, tipusCia, sumesBorderSaldo(d, "B", standard), {},
                                  " GROUP BY B.TipusBorder")},
            {consultaBordersSaldo(codi, tipusCia, linies, TaulesLiniesSaldo,
                                  " AND B.Finalitzat <> 0 AND " + TipusLiquidacioSaldo +
                                      " <> " + standard + perTipus),
             true}};
}

// Premiums add and claims and reserves subtract, seen from the cedent side;
// the reinsurer side sees them the other way round; by current account
// only the brokerage counts, on the side that pays it (SaldoTecnicBorder).
Result<Import> saldoTecnicCompanyia(Connexio& c, const QString& codi, const QString& tipusCia)
{
    if (columnaBorder(tipusCia).isEmpty()) return Import{};
    const bool cedent = CostatCedent(tipusCia);
    Import tecnic;
    for (const SumesBordersSaldo& sumes : consultesBordersSaldo(c.dialecte(), codi, tipusCia)) {
        const Result<> llegits =
            c.recorreEnFlux(sumes.consulta, [&](const QSqlQuery& q) -> Result<> {
                const Result<std::array<Import, 3>> imports =
                    LlegeixImports({q.value(2), q.value(3), q.value(4)});
                if (!imports) return imports.failure();
                const auto [import, retencioCedent, retencioReasseguradora] = *imports;
                const bool primes = q.value(0).toString() == QLatin1String("P");
                const auto saldo = [&](int tipusLiquidacio) {
                    return SaldoTecnicBorder(cedent, tipusLiquidacio, primes, import,
                                             retencioCedent, retencioReasseguradora);
                };
                tecnic += saldo(q.value(1).toInt());
                if (sumes.enCapcaleres) tecnic -= saldo(Standard);
                return {};
            });
        if (!llegits) return llegits.failure();
    }
    return tecnic;
}

// The finalised settlement lines of the company that no balance record has
// taken in yet, each as the money it moved (RegistresDeSumes): each belongs
// to one of its groups, with a record or not.
Result<Import> cobramentsPagaments(Connexio& c, const QString& codi, const QString& tipusCia)
{
    const QString tipusLiquidacio = QStringLiteral("COALESCE(MF.TipusLiquidacio, 0)");
    Sentencia s;
    s.afegeix("SELECT " + tipusLiquidacio + ", " +
                  sumesImports(c.dialecte(), "MFD", {"Import", "Retencio", "Corretatge"}) +
                  " FROM MovimentsFinancersDetall MFD"
                  " INNER JOIN MovimentsFinancers MF ON MFD.CodiBanc = MF.CodiBanc"
                  " AND MFD.NumApunt = MF.NumApunt"
                  " WHERE MF.Finalitzat <> 0 AND MFD.DataCartaSaldoFinancer IS NULL"
                  " AND MFD.CodiCia = ? AND MFD.TipusCia = ? GROUP BY " +
                  tipusLiquidacio,
              {codi, tipusCia});
    Import total;
    const Result<> llegides = c.recorreEnFlux(s, [&](const QSqlQuery& q) -> Result<> {
        const Result<std::array<Import, 3>> imports =
            LlegeixImports({q.value(1), q.value(2), q.value(3)});
        if (!imports) return imports.failure();
        const auto [import, retencio, corretatge] = *imports;
        total += RegistresDeSumes(import, retencio, corretatge, q.value(0).toInt()).total;
        return {};
    });
    if (!llegides) return llegides.failure();
    return total;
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
    Result<Import> tecnic = saldoTecnicCompanyia(c, codi, tipusCia);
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
