/*
 * Gathers the commission lines of a sub-agent's settlement entry and writes them with their
 * history. One query yields the candidate shares, a reader turns each row into a candidate, and
 * the commission and its IRPF are computed in memory before anything is written. Lines are matched
 * throughout by the pair of breakdown row and sub-agent, which decides whether a share updates a
 * stored line or adds a new one. Writing has two forms over the same computed lines: all at once,
 * or one by one with the refused ones reported. Reading, computing and writing share one
 * transaction, confirmed last.
 */
#include "settlements/RecollidaSubAgent.h"

#include "bordereaux/CanviLinies.h"
#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "foundation/AltesAmbHistoric.h"
#include "foundation/EstatLiquidacio.h"
#include "foundation/FiltreSeleccio.h"
#include "foundation/Historic.h"
#include "foundation/Sessio.h"
#include "settlements/CapcaLiquidacio.h"
#include "settlements/LiniesLiquidacio.h"
#include "settlements/RecollidaLiquidacio.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>
#include <tuple>

namespace {

const QString TaulaSubAgent = QStringLiteral("MovimentsFinancersDetallSubAgent");

// A line is one share of one sub-agent.
using ClauSubAgent = std::pair<qint64, qint32>;

// Both parts are converted to integers so that keys from different queries compare by number,
// whatever type the driver returned. A null or non-numeric value becomes 0.
ClauSubAgent clauDe(const QVariant& idMED, const QVariant& codiSubAgent)
{
    return {idMED.toLongLong(), codiSubAgent.toInt()};
}

// A line as the gathering leaves it.
struct LiniaRecollida {
    CandidatSubAgent k;
    ComissioSubAgent c;
};

// The fields every gathering computes, in the order valorsCalcul gives their
// values; a new line's own fields before them, as valorsNova gives them.
const QStringList CampsCalculSubAgent = {
    "ImportPrima",        "Corretatge", "Comissio",    "ComissioOriginal", "ComissioPendent",
    "ComissioDiferencia", "Verificat",  "PercentIRPF", "ImportIRPF"};
// Must stay below CampsCalculSubAgent, which it reads while being initialised. The computed fields
// come last, so valorsNova can write its own five values and then append the shared ones.
const QStringList CampsNovaSubAgent =
    QStringList{"CodiBanc", "NumApunt", "idMED", "CodiSubAgent", "DataCartaSaldo"} +
    CampsCalculSubAgent;

// Appends the computed values to `valors`.
void afegeixCalculSubAgent(QVariantList& valors, const LiniaRecollida& l)
{
    // One commission fills three fields: the current, the original and the pending one. The
    // difference starts from an empty amount and Verificat from 0, also when a stored line is
    // computed again. The nine values must keep the order of CampsCalculSubAgent, since fields and
    // values are paired by position.
    const QVariant comissio = l.c.comissio.variant();
    valors << l.k.ImportPrima.variant() << l.k.Corretatge.variant() << comissio << comissio
           << comissio << Import().variant() << 0 << l.c.percentIRPF << l.c.importIRPF.variant();
}

QVariantList valorsCalcul(const LiniaRecollida& l)
{
    QVariantList valors;
    valors.reserve(CampsCalculSubAgent.size());
    afegeixCalculSubAgent(valors, l);
    return valors;
}

// Built in one list: a gathering makes one for each of thousands of lines.
QVariantList valorsNova(const LiquidacioSubAgentRecollida& l, const LiniaRecollida& r)
{
    // The null after the sub-agent's code is for DataCartaSaldo. The five values here follow the
    // first five names of CampsNovaSubAgent.
    QVariantList valors;
    valors.reserve(CampsNovaSubAgent.size());
    valors << l.CodiBanc << l.NumApunt << r.k.idMED << r.k.CodiSubAgent << QVariant();
    afegeixCalculSubAgent(valors, r);
    return valors;
}

// Reads the candidates of a query, its columns found once.
class LectorSubAgents {
public:
    explicit LectorSubAgents(const QSqlRecord& r)
    {
        // Columns are found by name, so the order of the SELECT list is free. What must agree is
        // the order of Noms and the numbers given to valor() in llegeix.
        for (int i = 0; i < int(std::size(columnes_)); ++i)
            columnes_[i] = r.indexOf(Noms[i]);
    }

    // The candidate of the row, or why one of its amounts cannot be read.
    Result<CandidatSubAgent> llegeix(const QSqlQuery& q) const
    {
        const auto valor = [&](int i) { return q.value(columnes_[i]); };
        CandidatSubAgent k;
        const auto imports = LlegeixImports({valor(0), valor(1)});
        if (!imports) return imports.failure();
        std::tie(k.ImportPrima, k.Corretatge) = std::tuple_cat(*imports);
        k.idMED = valor(2);
        k.CodiSubAgent = valor(3).toInt();
        // A null commission type leaves the candidate's default in place instead of being turned
        // into 0, which CalculaComissio would take as a percentage of the brokerage.
        if (!valor(4).isNull()) k.TipusComisio = valor(4).toInt();
        k.PercentComisio = valor(5).toDouble();
        k.IRPF = valor(6).toDouble();
        return k;
    }

private:
    static constexpr const char* Noms[] = {"Import",         "Corretatge",     "idMED", "CodiSubAgent",
                                           "TipusComisio", "PercentComisio", "IRPF"};

    int columnes_[std::size(Noms)] = {};
};

// The lines the candidates make, in the order their shares first come, each
// computed over the commission it held: the stored one, or the earlier
// candidate's of the same share.
Result<std::vector<LiniaRecollida>> calculaLinies(Sessio& s, const LiquidacioSubAgentRecollida& l,
                                                  const FiltreSeleccio& f)
{
    Connexio& c = s.connexio();
    // The commissions already stored in the entry, by share. They matter for the commission types
    // that CalculaComissio doesn't compute, where the earlier figure is kept.
    QHash<ClauSubAgent, Import> anteriors;
    const Result<> desades = c.recorreEnFlux(
        "SELECT idMED, CodiSubAgent, Comissio FROM " + TaulaSubAgent +
            " WHERE CodiBanc = ? AND NumApunt = ?",
        {l.CodiBanc, l.NumApunt}, [&anteriors](const QSqlQuery& q) -> Result<> {
            const Result<Import> comissio = LlegeixImport(q.value(2));
            if (!comissio) return comissio.failure();
            anteriors.insert(clauDe(q.value(0), q.value(1)), *comissio);
            return {};
        });
    if (!desades) return desades.failure();

    const Sentencia sql = ConsultaCandidatsSubAgent(c.dialecte(), s.rellotge, l.CodiSubAgent, f);
    // Built on the first row, when the record with the columns is at hand. A query without rows
    // never builds it and gives an empty list.
    std::optional<LectorSubAgents> lector;
    std::vector<LiniaRecollida> linies;
    // Where each share stands in `linies`. With rows for shares (7,3), (8,3) and (7,3) again, the
    // third replaces the line at position 0 and the list still has two lines.
    QHash<ClauSubAgent, size_t> posicio;
    const Result<> llegits = c.recorreEnFlux(sql, [&](const QSqlQuery& q) -> Result<> {
        if (!lector) lector.emplace(q.record());
        const Result<CandidatSubAgent> k = lector->llegeix(q);
        if (!k) return k.failure();
        const ClauSubAgent clau = clauDe(k->idMED, k->CodiSubAgent);
        if (const auto vista = posicio.constFind(clau); vista != posicio.constEnd()) {
            // This `l` hides the entry's parameter. The old commission is read to compute the new
            // line before the assignment overwrites it. A repeated share takes the later row's
            // amounts; they are not added up.
            LiniaRecollida& l = linies[*vista];
            l = {*k, CalculaComissio(*k, l.c.comissio)};
            return {};
        }
        posicio.insert(clau, linies.size());
        // A share with no stored line gets a default amount from value() as its earlier
        // commission.
        linies.push_back({*k, CalculaComissio(*k, anteriors.value(clau))});
        return {};
    });
    if (!llegits) return llegits.failure();
    return linies;
}

// Every line at once: new lines through the bulk writer, stored ones saved
// in place, no savepoint of their own. How many were saved.
Result<int> desaTotesSubAgent(Sessio& s, const LiquidacioSubAgentRecollida& l,
                              const std::vector<LiniaRecollida>& linies)
{
    Connexio& c = s.connexio();
    const QString consulta =
        "SELECT * FROM " + TaulaSubAgent + " WHERE CodiBanc = ? AND NumApunt = ?";
    RowSet existents(c, consulta, {l.CodiBanc, l.NumApunt});
    // The impossible condition opens the row set with the table's columns and no rows, for
    // additions only. New lines therefore never enter `existents`, and the positions indexed below
    // keep pointing at the same rows.
    RowSet noves(c, consulta + " AND 1 = 0", {l.CodiBanc, l.NumApunt});
    if (!existents.obre()) return existents.failure();
    if (!noves.obre()) return noves.failure();
    QHash<ClauSubAgent, int> posicio;
    const int idMED = existents.indexCamp("idMED");
    const int subAgent = existents.indexCamp("CodiSubAgent");
    for (int i = 0; i < existents.recordCount(); ++i)
        posicio.insert(clauDe(existents.valorA(i, idMED), existents.valorA(i, subAgent)), i);
    AltesAmbHistoric altes(s, noves, TaulaSubAgent, CampsNovaSubAgent);
    for (const LiniaRecollida& r : linies) {
        const auto i = posicio.constFind(clauDe(r.k.idMED, r.k.CodiSubAgent));
        if (i == posicio.constEnd()) {
            if (!altes.afegeix(valorsNova(l, r))) return altes.failure();
            continue;
        }
        // The position must be set before PosaCamps, which writes into the current row. Only the
        // computed fields are replaced; the key and DataCartaSaldo stay as stored.
        if (!existents.setPosicio(*i)) return existents.failure();
        Result<> desada = PosaCamps(existents, CampsCalculSubAgent, valorsCalcul(r));
        if (desada) desada = GravaAmbHistoricDinsBloc(s, existents, TaulaSubAgent);
        if (!desada) return desada.failure();
    }
    // Writes what the bulk writer still holds, so it must come after the loop and before success
    // is reported. The count returned covers new and recomputed lines alike.
    if (Result<> escrites = altes.buida(); !escrites) return escrites.failure();
    return int(linies.size());
}

// One line under a savepoint of its own, found or added by its key.
Result<> desaUnaSubAgent(Sessio& s, const LiquidacioSubAgentRecollida& l, const LiniaRecollida& r)
{
    return SotaPunt(s.connexio(), [&]() -> Result<> {
        RowSet linia(s.connexio(),
                     "SELECT * FROM " + TaulaSubAgent +
                         " WHERE CodiBanc = ? AND NumApunt = ? AND idMED = ? AND CodiSubAgent = ?",
                     {l.CodiBanc, l.NumApunt, r.k.idMED, r.k.CodiSubAgent});
        if (!linia.obre()) return linia.failure();
        // Decided once, before addNew, because the choice of fields below depends on it: a new
        // line needs its key as well, a stored one only the computed fields.
        const bool nova = !linia.teFila();
        if (nova && !linia.addNew()) return linia.failure();
        const Result<> posats = nova ? PosaCamps(linia, CampsNovaSubAgent, valorsNova(l, r))
                                     : PosaCamps(linia, CampsCalculSubAgent, valorsCalcul(r));
        if (!posats) return posats;
        return GravaAmbHistoric(s, linia, TaulaSubAgent, true);
    });
}

} // namespace

LiquidacioSubAgentRecollida LiquidacioSubAgentDeCapcalera(const RowSet& capcalera)
{
    // Takes the stored values, not edits pending in the header. The company code is text there; it
    // is trimmed and read as a number, and text that isn't a number gives 0.
    return {capcalera.valorOriginal("CodiBanc"), capcalera.valorOriginal("NumApunt"),
            capcalera.valorOriginal("CodiCia").toString().trimmed().toInt()};
}

Sentencia ConsultaCandidatsSubAgent(const Dialecte& d, const Rellotge& r, qint32 codiSubAgent,
                                    const FiltreSeleccio& f)
{
    // Conditions and their bound values are appended together, so each `?` must be added in the
    // same call as its value, and pieces are joined in the order they are written.
    Sentencia s;
    s.afegeix("SELECT MFD.Import, MFD.Corretatge, MED.idMED, SAC.CodiSubAgent, SAC.TipusComisio,"
              " SAC.PercentComisio, SA.IRPF FROM MovimentsFinancersDetall MFD"
              " INNER JOIN MovimentsFinancers MF"
              " ON MF.CodiBanc = MFD.CodiBanc AND MF.NumApunt = MFD.NumApunt"
              " INNER JOIN MovimentsEconomicsDesglos MED ON MFD.idMED = MED.idMED");
    // The contract's sub-agents on the cedent side, the placement line's on
    // the reinsurer's.
    s.afegeix(f.FiltreCostatCedent ? " INNER JOIN SubAgentsComu SAC ON MED.Codi = SAC.Codi"
                                   : " INNER JOIN SubAgentsColocacio SAC ON MED.Codi = SAC.Codi"
                                     " AND MED.CodiReasseguradora = SAC.CodiReasseguradora"
                                     " AND MED.CodiDovrel = SAC.CodiDovrel");
    // The bordereau joins apply with or without a date: a breakdown row on no bordereau is no
    // candidate, and one on several comes back once for each. calculaLinies folds those repeats
    // into one line.
    s.afegeix(" INNER JOIN MovimentsEconomics MEC"
              " ON MEC.Codi = MED.Codi AND MEC.NumMoviment = MED.NumMoviment"
              " INNER JOIN BordersMoviments BM ON BM.idMED = MED.idMED"
              " INNER JOIN Borders BO ON BM.idBorder = BO.idBorder"
              " INNER JOIN CapcaComu Cap ON Cap.Codi = MEC.Codi"
              " INNER JOIN SubAgents SA ON SA.CodiSubAgent = SAC.CodiSubAgent"
              " WHERE MF.Finalitzat <> 0 AND MFD.Corretatge <> 0 AND MEC.Anulat = 0"
              " AND MEC.EsLiquida <> 0 AND MEC.ComisioSubAgent <> 0");
    AfegeixData(s, f.FiltreDataBorder, " AND BO.Finalitzat <> 0 AND BO.DataBorder = ?");
    AfegeixPeriodeTipusRam(s, d, f);
    s.afegeix(" AND SAC.CodiSubAgent = ?", {codiSubAgent});
    // The counterpart and its statuses are filtered only for a kind of company that can be
    // settled; for another kind both conditions are left out.
    if (TipusRecull(f.FiltreTipusCia)) {
        AfegeixContraria(s, f);
        s.afegeix(CondicioEstats(d, r, CostatCedent(f.FiltreTipusCia), f.FiltreEstatContrariDesde,
                                 f.FiltreEstatContrariFins));
    }
    AfegeixContracte(s, f);
    return s;
}

ComissioSubAgent CalculaComissio(const CandidatSubAgent& k, Import anterior)
{
    // Type 0 takes the percentage of the brokerage and type 1 that of the premium; any other type
    // keeps `anterior`. IRPF is taken on the commission already rounded to the cent. For type 0
    // with a brokerage of 123.40, 10 percent and IRPF of 15, the commission is 12.34 and the IRPF
    // 1.85.
    ComissioSubAgent c;
    c.comissio = anterior;
    if (k.TipusComisio == 0)
        c.comissio = k.Corretatge.perPercentatge(k.PercentComisio, Arrodoniment::Centim);
    else if (k.TipusComisio == 1)
        c.comissio = k.ImportPrima.perPercentatge(k.PercentComisio, Arrodoniment::Centim);
    c.percentIRPF = k.IRPF;
    c.importIRPF = c.comissio.perPercentatge(k.IRPF, Arrodoniment::Centim);
    return c;
}

Result<RecollidaFeta> RecullLiniesSubAgent(Sessio& s, const LiquidacioSubAgentRecollida& l,
                                           const FiltreSeleccio& f)
{
    Connexio& c = s.connexio();
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    // Checked inside the transaction and before any reading, so an entry that doesn't pass gathers
    // nothing.
    if (Result<> oberta = ApuntObert(c, l.CodiBanc, l.NumApunt); !oberta) return oberta.failure();
    // Read first, so that no query is open across a rollback. A commission
    // beyond what an amount holds gathers nothing.
    const Result<std::vector<LiniaRecollida>> linies =
        CalculaImport([&] { return calculaLinies(s, l, f); });
    if (!linies) return linies.failure();
    const Result<RecollidaFeta> feta = DesaLinies(
        c, [&] { return desaTotesSubAgent(s, l, linies.value()); },
        [&] {
            // Starts from an empty result and goes through all the lines again. A refused line is
            // recorded with its idMED and reason, and the loop goes on to the next.
            RecollidaFeta una;
            for (const LiniaRecollida& r : linies.value())
                if (Result<> desada = desaUnaSubAgent(s, l, r); !desada)
                    una.fallides.append({r.k.idMED, desada.failure()});
                else
                    ++una.desades;
            return una;
        });
    if (!feta) return feta.failure();
    // The result is returned only once the transaction is confirmed; each earlier return leaves it
    // unconfirmed.
    if (Result<> confirmada = tx.confirma(); !confirmada) return confirmada.failure();
    return feta;
}
