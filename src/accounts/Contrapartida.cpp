/*
 * Generates the settlements that counter an existing entry, on the other side of the same
 * business. The source is read with its lines, these are grouped by the party opposite, lines that
 * settle nothing are dropped, and a new open settlement is filed for each remaining group in the
 * source's account. GeneraContrapartides runs that chain in one transaction. CalculaContrapartida
 * serves both the filter and the writing, so what is judged pending is what gets filed.
 * NomsContrapartides and PreguntaContrapartides prepare the confirmation text.
 */
#include "accounts/Contrapartida.h"

#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "foundation/AltesAmbHistoric.h"
#include "settlements/CapcaLiquidacio.h"
#include "settlements/LiniesLiquidacio.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// A code or name that names nobody: Null, empty or blanks alike.
QString senseBlancs(const QVariant& v)
{
    const QString text = v.toString();
    // Only an all-blank text becomes empty; other text keeps its blanks, so "A " and "A" remain
    // different.
    return text.trimmed().isEmpty() ? QString() : text;
}

bool precedeix(const QVariant& a, const QVariant& b)
{
    // Blank names compare as empty and therefore sort first; upper and lower case count as equal,
    // here and in igualNom.
    return QString::compare(senseBlancs(a), senseBlancs(b), Qt::CaseInsensitive) < 0;
}

bool igualNom(const QVariant& a, const QVariant& b)
{
    return QString::compare(senseBlancs(a), senseBlancs(b), Qt::CaseInsensitive) == 0;
}

// Sorts by the first name, then the second; rows that tie keep their order.
void ordenaPerNoms(QList<LiniaOrigen>& linies, QVariant LiniaOrigen::*primer,
                   QVariant LiniaOrigen::*segon)
{
    // Stability matters because llegeixLinies reads by idMED: lines with the same two names stay
    // in idMED order within their settlement.
    std::stable_sort(linies.begin(), linies.end(), [&](const LiniaOrigen& a, const LiniaOrigen& b) {
        if (!igualNom(a.*primer, b.*primer)) return precedeix(a.*primer, b.*primer);
        return precedeix(a.*segon, b.*segon);
    });
}

Contrapartida novaContrapartida(bool costatCedent, const LiniaOrigen& l)
{
    // An intermediary takes the place of the company. With costatCedent, a line with an
    // intermediary gives kind "B" and one without gives "R"; otherwise the kinds are "D" and "C".
    // The lines start empty and the caller adds them, this first one included.
    if (!l.CodiDovrel.toString().isEmpty())
        return {costatCedent ? "B" : "D", l.CodiDovrel, l.NomDovrel, {}};
    return {costatCedent ? "R" : "C", l.CodiCia, l.NomCia, {}};
}

// The intermediary's code Null where the engine takes it for none, as the
// company's settlement gathers its lines (Dialecte::SenseCodi).
QString columnesCostat(const Dialecte& d, bool costatCedent)
{
    // The flag tells the source's side, so the party read is the opposite one: the reinsurer of
    // the breakdown row when the source is on the cedent side, the cedent of the contract header
    // otherwise. Both branches give the same aliases, which llegeixLinies reads by name.
    return costatCedent ? "MED.NomReasseguradora AS NomCia, MED.NomDovrel, "
                          "MED.CodiReasseguradora AS CodiCia, " +
                              d.CodiONull("MED.CodiDovrel") + " AS CodiDovrel"
                        : "CC.NomCedent AS NomCia, CC.NomDovrel, CC.CodiCedent AS CodiCia, " +
                              d.CodiONull("CC.CodiDovrel") + " AS CodiDovrel";
}

Result<> llegeixLinies(Connexio& c, ApuntOrigen& a)
{
    std::optional<LectorCandidats> lector;
    return c.recorreEnFlux(
        "SELECT MED.idMED, MED.ImportMov, MED.ImportMovCobrat, MED.ImportMovPagat, "
        "MED.RetencioCed, MED.RetencioCedCobrada, MED.RetencioCedPagada, MED.RetencioRea, "
        "MED.RetencioReaCobrada, MED.RetencioReaPagada, MEC.CanviSigne, "
        "MFD.PagamentCobrament, MFD.ImpOriginal, MFD.ImpDiferencia, MFD.RetDiferencia, " +
            columnesCostat(c.dialecte(), CostatCedent(a.TipusCia)) +
            " FROM MovimentsFinancersDetall MFD, MovimentsEconomics MEC,"
            " MovimentsEconomicsDesglos MED, CapcaComu CC"
            " WHERE MFD.idMED = MED.idMED AND MED.Codi = MEC.Codi"
            " AND MED.NumMoviment = MEC.NumMoviment AND MED.Codi = CC.Codi"
            " AND MFD.CodiBanc = ? AND MFD.NumApunt = ? ORDER BY MFD.idMED",
        {a.clau.CodiBanc, a.clau.NumApunt}, [&](const QSqlQuery& q) -> Result<> {
            // The reader needs the layout of the result, known once a row arrives, so it is built
            // on the first row and reused; an entry without lines never builds it.
            if (!lector) lector.emplace(q.record(), false);
            const Result<CandidatLiquidacio> k = lector->llegeix(q);
            if (!k) return k.failure();
            const auto imports = LlegeixImports(
                {q.value("ImpOriginal"), q.value("ImpDiferencia"), q.value("RetDiferencia")});
            if (!imports) return imports.failure();
            const auto [original, diferencia, retencio] = *imports;
            a.linies.append({*k, q.value("PagamentCobrament").toString(), original, diferencia,
                             retencio, q.value("CodiCia"), q.value("NomCia"), q.value("CodiDovrel"),
                             q.value("NomDovrel")});
            return {};
        });
}

// Files one settlement under the number given, open and with zero totals.
Result<> insereixCapcalera(Connexio& c, const ApuntOrigen& a, qint64 numero,
                           const Contrapartida& nova)
{
    // Date, bank name and settlement type are copied from the source; the party comes from the
    // group.
    return c.escriu("INSERT INTO MovimentsFinancers (CodiBanc, NumApunt, DataApunt, ImportApunt, "
                    "RetencioApunt, CorretatgeApunt, CodiCia, NomCia, TipusCia, NomBanc, Finalitzat, "
                    "TipusLiquidacio) VALUES (?, ?, ?, 0, 0, 0, ?, ?, ?, ?, 0, ?)",
                    {a.clau.CodiBanc, numero, a.DataApunt, nova.CodiCia, nova.NomCia, nova.TipusCia,
                     a.NomBanc, a.TipusLiquidacio});
}

// The settlement `numero` of the source entry that counters the group.
LiquidacioRecollida liquidacioContrapartida(const ApuntOrigen& a, qint64 numero,
                                            const Contrapartida& grup)
{
    return {a.clau.CodiBanc, numero, grup.TipusCia, grup.CodiCia.toString(), a.TipusLiquidacio};
}

// Queues the lines of one settlement.
bool afegeixLinies(AltesAmbHistoric& altes, const LiquidacioRecollida& nova,
                   const Contrapartida& grup)
{
    // Stops at the first line refused; the caller takes the reason from altes.
    for (const LiniaOrigen& o : grup.linies)
        if (!altes.afegeix(
                ValorsLiniaNova(nova, o.participacio.idMED, CalculaContrapartida(nova, o))))
            return false;
    return true;
}

} // namespace

QList<Contrapartida> AgrupaContrapartides(bool costatCedent, QList<LiniaOrigen> linies)
{
    // Grouping compares a line only with the one before it, so this sort is what brings the lines
    // of one party together.
    ordenaPerNoms(linies, &LiniaOrigen::NomDovrel, &LiniaOrigen::NomCia);
    QList<Contrapartida> grups;
    QString cia, dovrel;
    for (const LiniaOrigen& l : std::as_const(linies)) {
        const QString ciaFila = senseBlancs(l.CodiCia), dovrelFila = l.CodiDovrel.toString();
        // With an intermediary the company is ignored: lines of intermediary X for companies A and
        // B make one group. Without one the company decides: A, A, B makes two groups.
        const bool nova =
            grups.isEmpty() || dovrelFila != dovrel || (dovrel.isEmpty() && ciaFila != cia);
        if (nova) grups.append(novaContrapartida(costatCedent, l));
        cia = ciaFila;
        dovrel = dovrelFila;
        grups.last().linies.append(l);
    }
    return grups;
}

QStringList NomsContrapartides(QList<LiniaOrigen> linies)
{
    // The company name leads here and the intermediary's second, the reverse of
    // AgrupaContrapartides, so the names may be listed in another order than the settlements are
    // numbered.
    ordenaPerNoms(linies, &LiniaOrigen::NomCia, &LiniaOrigen::NomDovrel);
    QStringList noms;
    for (const LiniaOrigen& l : std::as_const(linies)) {
        const QString dovrel = l.NomDovrel.toString();
        const QString nom = dovrel.trimmed().isEmpty() ? l.NomCia.toString() : dovrel;
        // Repeats are dropped by exact comparison, so names that differ in case are both listed.
        if (!noms.contains(nom)) noms << nom;
    }
    return noms;
}

QString PreguntaContrapartides(const QStringList& noms)
{
    QString text = "Se generaran " + QString::number(noms.size()) +
                   " liquidaciones para las siguientes compañías";
    for (const QString& nom : noms)
        text += "\r\n\t- " + nom;
    return text + "\r\n¿Seguro que quiere realizar esta operación?";
}

CalculLiniaLiquidacio CalculaContrapartida(const LiquidacioRecollida& nova, const LiniaOrigen& o)
{
    // The source's differences stay with the counterpart: what the source
    // received over the expected, the other side is due.
    CalculLiniaLiquidacio c = CalculaLiniaEnDireccio(
        nova, o.participacio, o.PagamentCobrament == QLatin1String("P") ? "C" : "P");
    c.imports.original = -o.ImpOriginal;
    // Received and difference change together, so that pending minus received equals the
    // difference. With -100 pending and a source difference of 5, received is -95 and the
    // difference -5; the retention follows the same rule.
    c.imports.rebut = c.imports.pendent + o.ImpDiferencia;
    c.imports.diferencia = -o.ImpDiferencia;
    c.retencio.rebut = c.retencio.pendent + o.RetDiferencia;
    c.retencio.diferencia = -o.RetDiferencia;
    return c;
}

Result<ApuntOrigen> LlegeixApuntOrigen(Connexio& c, const ClauApunt& apunt)
{
    const Result<std::optional<QSqlRecord>> fila =
        c.primera("SELECT DataApunt, NomBanc, TipusCia, TipusLiquidacio "
                  "FROM MovimentsFinancers WHERE CodiBanc = ? AND NumApunt = ?",
                  {apunt.CodiBanc, apunt.NumApunt});
    if (!fila) return fila.failure();
    // An entry that is gone is reported as a conflict, not as an entry without lines.
    if (!*fila) return Failure(RowSet::errorConflicte());
    const QSqlRecord& q = **fila;
    ApuntOrigen a{apunt, q.value(0), q.value(1), q.value(2).toString(), q.value(3).toInt(), {}};
    // The lines come after the header because the header's TipusCia decides which side's party
    // they carry.
    if (Result<> r = llegeixLinies(c, a); !r) return r.failure();
    return a;
}

Result<QList<Contrapartida>> ContrapartidesPendents(const ApuntOrigen& a)
{
    return CalculaImport([&] {
        QList<Contrapartida> pendents;
        // The group is taken by value because its lines are trimmed below.
        for (Contrapartida grup : AgrupaContrapartides(CostatCedent(a.TipusCia), a.linies)) {
            // What a line settles does not depend on its settlement's number.
            const LiquidacioRecollida nova = liquidacioContrapartida(a, 0, grup);
            grup.linies.removeIf([&](const LiniaOrigen& o) {
                return LiniaBuida(a.TipusLiquidacio, CalculaContrapartida(nova, o));
            });
            // A group left without lines gets no settlement, so the list may come back empty;
            // generaContrapartides then files nothing and returns no numbers.
            if (!grup.linies.isEmpty()) pendents << grup;
        }
        return pendents;
    });
}

namespace {

Result<QList<qint64>> generaContrapartides(Sessio& s, const ClauApunt& apunt)
{
    Connexio& c = s.connexio();
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    const Result<ApuntOrigen> a = LlegeixApuntOrigen(c, apunt);
    if (!a) return a.failure();
    const Result<QList<Contrapartida>> pendents = ContrapartidesPendents(*a);
    if (!pendents) return pendents.failure();
    const Result<qint64> seguent = SeguentApunt(c, apunt.CodiBanc);
    if (!seguent) return seguent.failure();
    // The next number is read once and counted on from there: if it is 41, three groups take 41,
    // 42 and 43.
    qint64 numero = *seguent;
    // The condition matches no row: the table is opened for its columns, as a target for the new
    // lines.
    RowSet taula(c, "SELECT * FROM MovimentsFinancersDetall WHERE 1 = 0");
    if (!taula.obre()) return taula.failure();
    AltesAmbHistoric altes(s, taula, "MovimentsFinancersDetall", CampsLiniaNova());
    QList<qint64> fets;
    for (const Contrapartida& grup : *pendents) {
        // The header is inserted before its lines are queued, so no line is written ahead of the
        // settlement it belongs to.
        if (Result<> r = insereixCapcalera(c, *a, numero, grup); !r) return r.failure();
        if (!afegeixLinies(altes, liquidacioContrapartida(*a, numero, grup), grup))
            return altes.failure();
        fets << numero++;
    }
    // Writes the lines still queued. It must come before the commit, which would otherwise keep
    // settlements lacking some of their lines.
    if (Result<> r = altes.buida(); !r) return r.failure();
    if (Result<> confirmada = tx.confirma(); !confirmada) return confirmada.failure();
    return fets;
}

} // namespace

Result<QList<qint64>> GeneraContrapartides(Sessio& s, const ClauApunt& apunt)
{
    // The amounts are calculated again while the lines are queued, outside the CalculaImport of
    // ContrapartidesPendents, so the whole run goes through it as well.
    return CalculaImport([&] { return generaContrapartides(s, apunt); });
}
