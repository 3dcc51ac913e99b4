/*
 * Splits a movement's amount among the placement lines of a contract and keeps one breakdown row
 * for each line. The placement is read first, with its sub-agents if the rules ask for them; the
 * amounts are then worked out purely in memory, and last the stored rows are matched to the lines
 * by their pair of codes and rewritten or created. New rows take their numbers from a block the
 * caller supplies, and the number needed can be counted beforehand. Rows whose line has gone are
 * left as they are and reported back.
 */
#include "Desglos.h"

#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <cmath>

namespace {

// Codes compare without case, as the database compares them.
QString clau(const QString& reasseguradora, const QString& dovrel)
{
    // The separator keeps pairs apart that would join to the same text: "A" with "BC" and "AB"
    // with "C".
    return reasseguradora.toUpper() + QChar(0x1f) + dovrel.toUpper();
}

// The sum of two rates as the decimal they add up to: 0,1 + 0,2 is 0,3, not
// the double beside it, which the amount would take for a rate of seventeen
// digits.
double sumaTaxes(double a, double b)
{
    // Ten decimals are kept: 0.1 + 0.2 is 0.30000000000000004 as a double and comes back as 0.3.
    return std::round((a + b) * 1e10) / 1e10;
}

// A kind that is Null, or no whole number, is none of the two kinds: it adds
// nothing, where toInt() would read it as 0, "s/corretaje".
SubAgentDesglos subAgent(const QSqlQuery& q, int primer)
{
    bool enter = false;
    const int tipus = q.value(primer + 1).toInt(&enter);
    // desglosLinia has a branch for 0 and one for 1, so -1 passes through both without adding an
    // amount, though the name still counts.
    return {q.value(primer).toString(), enter && !q.value(primer + 1).isNull() ? tipus : -1,
            q.value(primer + 2).toDouble()};
}

Result<> subAgentsContracte(Connexio& c, const QString& codi, QList<SubAgentDesglos>& out)
{
    return c.recorreEnFlux("SELECT NomSubAgent, TipusComisio, PercentComisio FROM SubAgentsComu"
                           " WHERE Codi = ? ORDER BY CodiSubAgent",
                           {codi}, [&out](const QSqlQuery& q) { out << subAgent(q, 0); });
}

// The sub-agents of the lines marked as having them, each to its line.
Result<> subAgentsLinies(Connexio& c, const QString& codi, QList<LiniaDesglos>& linies)
{
    // Holds pointers into `linies`, so the list must not grow, shrink or be reordered until the
    // query below has been read through.
    QHash<QString, LiniaDesglos*> perClau;
    for (LiniaDesglos& l : linies)
        if (l.TeSubAgents) perClau.insert(clau(l.CodiReasseguradora, l.CodiDovrel), &l);
    if (perClau.isEmpty()) return {};
    return c.recorreEnFlux(
        "SELECT CodiReasseguradora, CodiDovrel, NomSubAgent, TipusComisio, PercentComisio"
        " FROM SubAgentsColocacio WHERE Codi = ?"
        " ORDER BY CodiReasseguradora, CodiDovrel, CodiSubAgent",
        {codi}, [&perClau](const QSqlQuery& q) {
            // A sub-agent whose pair of codes is not in the hash, because its line is gone or not
            // marked, is passed over.
            if (LiniaDesglos* l = perClau.value(clau(q.value(0).toString(), q.value(1).toString())))
                l->subAgents << subAgent(q, 2);
        });
}

QString sqlLinies(ReglesDesglos::Ordre ordre)
{
    // The order matters beyond the look of the list: it settles which of two equal largest lines
    // takes the rounding remainder, and in which order new rows take their numbers.
    return QString("SELECT CodiReasseguradora, CodiDovrel, NomReasseguradora, NomDovrel,"
                   " Percentatge, ComisioCedent, ComisioDovrelCedent, ComisioReasseguradora,"
                   " ComisioDovrel, TeSubAgents FROM ColocacioComu WHERE Codi = ? ORDER BY ") +
           (ordre == ReglesDesglos::Ordre::PerCodis
                ? "CodiDovrel, CodiReasseguradora"
                : "Percentatge DESC, CodiReasseguradora, CodiDovrel");
}

} // namespace

Result<ColocacioDesglos> LlegeixColocacio(Connexio& c, const QString& codi,
                                          const ReglesDesglos& regles)
{
    ColocacioDesglos out;
    const Result<> llegides = c.recorreEnFlux(sqlLinies(regles.ordre), {codi}, [&out](const QSqlQuery& q) {
        LiniaDesglos l;
        l.CodiReasseguradora = q.value(0).toString();
        l.CodiDovrel = q.value(1).toString();
        l.NomReasseguradora = q.value(2).toString();
        l.NomDovrel = q.value(3).toString();
        l.Percentatge = q.value(4).toDouble();
        l.ComisioCedent = q.value(5).toDouble();
        l.ComisioDovrelCedent = q.value(6).toDouble();
        l.ComisioReasseguradora = q.value(7).toDouble();
        l.ComisioDovrel = q.value(8).toDouble();
        l.TeSubAgents = ValorLogic(q.value(9));
        out.linies << l;
    });
    if (!llegides) return llegides.failure();
    // Without sub-agents in the rules, a line may still have TeSubAgents set, but its list stays
    // empty and adds nothing to the amounts.
    if (!regles.subAgents) return out;
    const Result<std::optional<QVariant>> te =
        c.cerca("SELECT TeSubAgents FROM CapcaComu WHERE Codi = ?", {codi});
    if (!te) return te.failure();
    out.TeSubAgents = ValorLogic(te->value_or(QVariant()));
    if (out.TeSubAgents)
        if (Result<> r = subAgentsContracte(c, codi, out.subAgentsContracte); !r)
            return r.failure();
    if (Result<> r = subAgentsLinies(c, codi, out.linies); !r) return r.failure();
    return out;
}

namespace {

constexpr auto ArrodonimentDesglos = Arrodoniment::Centim; // ArrodoneixDosDecimals

// A line's row from its share of the amount: the commissions retained on
// each side and the sub-agents' commission.
ImportsDesglos desglosLinia(Import importMov, const MovimentDesglos& m, const LiniaDesglos& linia,
                            const ColocacioDesglos& colocacio)
{
    constexpr auto R = ArrodonimentDesglos;
    ImportsDesglos d;
    d.ImportMov = importMov;
    if (m.Corretatge) {
        // The two rates of a side are added before the percentage is taken, so each retention is
        // rounded once and not once per rate.
        d.RetencioCed = d.ImportMov.perPercentatge(
            sumaTaxes(linia.ComisioCedent, linia.ComisioDovrelCedent), R);
        d.RetencioRea = d.ImportMov.perPercentatge(
            sumaTaxes(linia.ComisioReasseguradora, linia.ComisioDovrel), R);
    }
    // Follows the retentions because kind 0 is worked out from them. If the movement carries no
    // brokerage they are both zero, and kind 0 then adds nothing.
    if (!m.ComisioSubAgent) return d;
    const auto suma = [&](const QList<SubAgentDesglos>& subAgents) {
        for (const SubAgentDesglos& s : subAgents) {
            // One sub-agent shows its name; from the second on it reads "VARIOS", even if the
            // names are equal. The contract's and the line's own sub-agents share this name and
            // the amount.
            d.NomSubAgent = d.NomSubAgent.isEmpty() ? s.NomSubAgent : QStringLiteral("VARIOS");
            // Kind 0 takes its percentage of the difference between the retentions, kind 1 of the
            // line's whole amount. With 1000 for the line and retentions of 100 and 150, kind 0 at
            // 20 % adds 10 and kind 1 at 2 % adds 20.
            if (s.TipusComisio == 0)
                d.ImportSubAgent +=
                    (d.RetencioRea - d.RetencioCed).perPercentatge(s.PercentComisio, R);
            else if (s.TipusComisio == 1)
                d.ImportSubAgent += d.ImportMov.perPercentatge(s.PercentComisio, R);
        }
    };
    // The contract's sub-agents are applied to every line, each time on that line's amounts, and
    // before the line's own.
    if (colocacio.TeSubAgents) suma(colocacio.subAgentsContracte);
    if (linia.TeSubAgents) suma(linia.subAgents);
    return d;
}

} // namespace

// Gives one result per placement line, in the same order; ConstrueixDesglos pairs them by index.
// No lines give an empty list.
QList<ImportsDesglos> CalculaDesglos(const MovimentDesglos& m, const ColocacioDesglos& colocacio)
{
    constexpr auto R = ArrodonimentDesglos;
    const QList<LiniaDesglos>& linies = colocacio.linies;
    QList<Import> parts;
    Import repartit;
    double colocat = 0;
    qsizetype major = 0;
    for (qsizetype i = 0; i < linies.size(); ++i) {
        // The share is the line's percentage over the placed total, not over 100.
        parts << m.ImportCarrecContracte.perFraccio(linies[i].Percentatge, m.Colocat, R);
        repartit += parts.last();
        // Adds up the percentages as `repartit` adds up the rounded parts, for the correction
        // below. With 100.00 to split, 99.99 placed and three lines of 33.33, the parts make 99.99
        // while the whole makes 100.00, so one line gets the missing 0.01.
        colocat = sumaTaxes(colocat, linies[i].Percentatge);
        // The strict comparison keeps the earlier line when two percentages are equal.
        if (linies[i].Percentatge > linies[major].Percentatge) major = i;
    }
    // What the shares rounded one by one leave over or short of the whole,
    // rounded once, goes to the largest: the office pays out what it cedes.
    if (!parts.isEmpty())
        parts[major] += m.ImportCarrecContracte.perFraccio(colocat, m.Colocat, R) - repartit;
    // Built in a second pass because the commissions must start from the corrected part, not from
    // the one first rounded.
    QList<ImportsDesglos> out;
    for (qsizetype i = 0; i < linies.size(); ++i)
        out << desglosLinia(parts[i], m, linies[i], colocacio);
    return out;
}

namespace {

const QString SqlFiles =
    QStringLiteral("SELECT * FROM MovimentsEconomicsDesglos WHERE Codi = ? AND NumMoviment = ?");

// Zero on a new row, and never written again by the breakdown.
const QStringList ImportsTramitats{"ImportMovBorder", "RetencioCedBorder",  "RetencioReaBorder",
                                   "ImportMovCobrat", "RetencioCedCobrada", "RetencioReaCobrada",
                                   "ImportMovPagat",  "RetencioCedPagada",  "RetencioReaPagada"};

// Fills what identifies a row just started with addNew(). The calculated amounts are left to
// escriuImports, which runs for new and existing rows alike.
Result<> iniciaFila(RowSet& rs, const MovimentDesglos& m, const LiniaDesglos& l, int idMED)
{
    QList<QPair<QString, QVariant>> valors{{"Codi", m.Codi},
                                           {"NumMoviment", m.NumMoviment},
                                           {"CodiReasseguradora", l.CodiReasseguradora},
                                           {"CodiDovrel", l.CodiDovrel},
                                           {"idMED", idMED},
                                           {"NomReasseguradora", l.NomReasseguradora},
                                           {"NomDovrel", l.NomDovrel}};
    for (const QString& camp : ImportsTramitats)
        valors.append({camp, Import().variant()});
    return rs.setValors(valors);
}

// Sets the values on the current row without saving them; grava does that. When the rules leave
// out sub-agents, their two columns are not touched.
Result<> escriuImports(RowSet& rs, const ImportsDesglos& d, const ReglesDesglos& regles)
{
    QList<QPair<QString, QVariant>> valors{{"ImportMov", d.ImportMov.variant()},
                                           {"RetencioCed", d.RetencioCed.variant()},
                                           {"RetencioRea", d.RetencioRea.variant()}};
    // The sub-agent's name is empty when there is none, not Null.
    if (regles.subAgents)
        valors += {{"ImportSubAgent", d.ImportSubAgent.variant()},
                   {"NomSubAgent", d.NomSubAgent.isNull() ? QStringLiteral("") : d.NomSubAgent}};
    return rs.setValors(valors);
}

Result<> grava(Sessio& s, RowSet& rs, const ReglesDesglos& regles)
{
    if (regles.historic) return GravaAmbHistoric(s, rs, "MovimentsEconomicsDesglos", true);
    if (rs.update()) return {};
    // The failure is taken before the pending change is cancelled, so what goes back is the
    // update's own.
    Failure f = rs.failure();
    rs.cancelUpdate();
    return f;
}

// The rows of the movement by the line they belong to.
QHash<QString, RowSet::Marcador> filesPerLinia(RowSet& rs)
{
    // Keyed as the placement lines are, so case differences do not part a row from its line.
    // situaFila empties this hash as it goes.
    QHash<QString, RowSet::Marcador> out;
    for (bool fila = rs.moveFirst(); fila && !rs.eof(); fila = rs.moveNext())
        out.insert(
            clau(rs.valor("CodiReasseguradora").toString(), rs.valor("CodiDovrel").toString()),
            rs.bookmark());
    return out;
}

} // namespace

// Tells how many numbers the block for ConstrueixDesglos has to hold, since a line without a
// stored row takes one there. It writes nothing and compares by the same key.
Result<int> FilesNovesDesglos(Connexio& c, const MovimentDesglos& m,
                              const ColocacioDesglos& colocacio)
{
    QSet<QString> existents;
    const Result<> llegides = c.recorreEnFlux(
        "SELECT CodiReasseguradora, CodiDovrel FROM MovimentsEconomicsDesglos"
        " WHERE Codi = ? AND NumMoviment = ?",
        {m.Codi, m.NumMoviment}, [&existents](const QSqlQuery& q) {
            existents.insert(clau(q.value(0).toString(), q.value(1).toString()));
        });
    if (!llegides) return llegides.failure();
    int noves = 0;
    for (const LiniaDesglos& l : colocacio.linies)
        noves += !existents.contains(clau(l.CodiReasseguradora, l.CodiDovrel));
    return noves;
}

namespace {

using FilesPerLinia = QHash<QString, RowSet::Marcador>;

// Stands on the line's row, taking it out of `files`, or starts a new one.
Result<> situaFila(RowSet& rs, FilesPerLinia& files, const MovimentDesglos& m,
                   const LiniaDesglos& l, BlocNumeros& idMED, FetDesglos& fet)
{
    if (const auto fila = files.constFind(clau(l.CodiReasseguradora, l.CodiDovrel));
        fila != files.cend()) {
        // The move comes before the erase, which ends the life of the iterator that holds the
        // bookmark. What is left in `files` after the last line is what has no line.
        rs.setBookmark(*fila);
        files.erase(fila);
        ++fet.recalculades;
        return {};
    }
    // The number is taken before the row is started, so a block that has run out leaves no
    // half-made row to cancel.
    const int id = idMED.pren();
    if (id <= 0) return Failure("No quedan números de desglose reservados");
    if (!rs.addNew()) return rs.failure();
    if (Result<> r = iniciaFila(rs, m, l, id); !r) {
        rs.cancelUpdate();
        return r;
    }
    ++fet.creades;
    return {};
}

// Moves the cursor of `rs` from row to row, so it must run after the last row is saved.
QStringList senseLinia(RowSet& rs, const FilesPerLinia& files)
{
    QStringList out;
    for (RowSet::Marcador fila : files) {
        rs.setBookmark(fila);
        out << rs.valor("CodiReasseguradora").toString().trimmed() + " / " +
                   rs.valor("CodiDovrel").toString().trimmed();
    }
    // A hash has no fixed order; sorting makes the list the same each time.
    out.sort();
    return out;
}

} // namespace

Result<FetDesglos> ConstrueixDesglos(Sessio& s, const MovimentDesglos& m,
                                     const ColocacioDesglos& colocacio, BlocNumeros& idMED,
                                     const ReglesDesglos& regles)
{
    RowSet rs(s.connexio(), SqlFiles, {m.Codi, m.NumMoviment});
    if (!rs.obre()) return rs.failure();
    FilesPerLinia files = filesPerLinia(rs);
    FetDesglos fet;
    QList<ImportsDesglos> imports;
    // All the amounts are worked out before the first row is touched, so an ErrorImport returns
    // with the table unchanged.
    try {
        imports = CalculaDesglos(m, colocacio);
    } catch (const ErrorImport& e) {
        return Failure(QString::fromUtf8(e.what()));
    }
    // For each line the order is fixed: stand on the row, set its amounts, save it. Rows are saved
    // one by one and no transaction is opened here, so undoing the earlier ones after a failure is
    // up to the caller.
    for (qsizetype i = 0; i < imports.size(); ++i) {
        const LiniaDesglos& l = colocacio.linies[i];
        if (Result<> r = situaFila(rs, files, m, l, idMED, fet); !r) return r.failure();
        if (Result<> r = escriuImports(rs, imports[i], regles); !r) {
            rs.cancelUpdate();
            return r.failure();
        }
        if (Result<> r = grava(s, rs, regles); !r) return r.failure();
    }
    fet.senseLinia = senseLinia(rs, files);
    return fet;
}

// The heading is written even for an empty list, so the caller should look at `senseLinia` before
// showing this.
QString AvisFilesSenseLinia(const QStringList& files)
{
    return "Estos desgloses ya no corresponden a ninguna línea de colocación y no se han "
           "recalculado (reaseguradora / intermediario):\r\n" +
           files.join("\r\n");
}
