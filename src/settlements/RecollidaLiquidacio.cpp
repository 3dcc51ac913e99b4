/*
 * Gathers the lines of a settlement entry: finds the breakdown rows that match the filter and the
 * entry's company, computes what each one settles, and stores it in MovimentsFinancersDetall.
 * RecullLiniesLiquidacio opens the transaction; under it llegeixCandidats reads rows through
 * LectorCandidats, and liniaDe pairs each with its line and amounts before desaTotes or
 * desaUnaAUna saves it. LiniesEntrada holds the state of one run, namely which rows have a line
 * already, so that gathering again recomputes lines instead of duplicating them and leaves the
 * verified ones alone.
 */
#include "settlements/RecollidaLiquidacio.h"

#include "bordereaux/CanviLinies.h"
#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "foundation/AltesAmbHistoric.h"
#include "foundation/EstatLiquidacio.h"
#include "foundation/FiltreSeleccio.h"
#include "foundation/Historic.h"
#include "foundation/Sessio.h"
#include "platform/Regional.h"
#include "settlements/CapcaLiquidacio.h"
#include "settlements/LiniesLiquidacio.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <memory>
#include <vector>

namespace {

Import signat(int signe, Import i)
{
    return signe < 0 ? -i : i;
}

// The type must be one that ColumnaCompanyia knows: for another the column is empty and the
// condition would be broken SQL. RecullLiniesLiquidacio checks this with TipusRecull before
// anything is built.
void afegeixCompanyia(Sentencia& s, const Dialecte& d, const QString& tipusCia,
                      const QString& codiCia)
{
    s.afegeix(" AND " + ColumnaCompanyia(tipusCia) + " = ?", {codiCia});
    // A cedent's or reinsurer's own shares are those no intermediary handles:
    // the intermediary's entry settles the others.
    if (tipusCia == QLatin1String("C")) s.afegeix(" AND " + d.SenseCodi("MEC.CodiDovrel"));
    if (tipusCia == QLatin1String("R")) s.afegeix(" AND " + d.SenseCodi("MED.CodiDovrel"));
}

bool buit(const QString& text)
{
    return text.trimmed().isEmpty();
}

// The amounts a candidate reads, by their columns' names.
struct CampImport {
    const char* nom;
    Import CandidatLiquidacio::*membre;
};
// Each name must be a column that ConsultaCandidatsLiquidacio selects, as LectorCandidats looks
// them up by it. An amount added here needs its column there too.
constexpr CampImport ImportsDesglos[] = {
    {"ImportMov", &CandidatLiquidacio::ImportMov},
    {"RetencioCed", &CandidatLiquidacio::RetencioCed},
    {"RetencioRea", &CandidatLiquidacio::RetencioRea},
    {"ImportMovCobrat", &CandidatLiquidacio::ImportMovCobrat},
    {"ImportMovPagat", &CandidatLiquidacio::ImportMovPagat},
    {"RetencioCedCobrada", &CandidatLiquidacio::RetencioCedCobrada},
    {"RetencioCedPagada", &CandidatLiquidacio::RetencioCedPagada},
    {"RetencioReaCobrada", &CandidatLiquidacio::RetencioReaCobrada},
    {"RetencioReaPagada", &CandidatLiquidacio::RetencioReaPagada},
};
// These columns are in the query only when the filter has a bordereau date.
constexpr CampImport ImportsBorder[] = {
    {"ImportBorder", &CandidatLiquidacio::ImportBorder},
    {"RetencioCedent", &CandidatLiquidacio::RetencioCedent},
    {"RetencioReasseguradora", &CandidatLiquidacio::RetencioReasseguradora},
};

// Runs the candidates' query and hands each row to `visita` as it is read;
// false from it stops the reading. The query's failure.
Result<> llegeixCandidats(Sessio& s, const LiquidacioRecollida& l, const FiltreSeleccio& f,
                          const std::function<bool(const CandidatLiquidacio&)>& visita)
{
    Connexio& c = s.connexio();
    const Sentencia sql = ConsultaCandidatsLiquidacio(c.dialecte(), s.rellotge, l, f);
    std::optional<LectorCandidats> lector;
    return c.recorre(sql, [&](const QSqlQuery& q) -> Result<bool> {
        // The column positions come from the query's record, so the reader is built at the first
        // row and reused for the rest. The flag repeats the test that ConsultaCandidatsLiquidacio
        // makes; if the two differed, the reader would look for bordereau columns that were not
        // selected, or miss them.
        if (!lector) lector.emplace(q.record(), !buit(f.FiltreDataBorder));
        const Result<CandidatLiquidacio> k = lector->llegeix(q);
        if (!k) return k.failure();
        return visita(*k);
    });
}

// The fee amounts: the office's commission, reinsurer's less cedent's.
ImportsLiniaLiquidacio corretatge(const LiquidacioRecollida& l, const CandidatLiquidacio& k,
                                  const QString& direccio, int u, int r)
{
    // Any other entry on the reinsurer's side carries no fee, and its three groups of amounts are
    // filled with zeros here.
    if (!CostatCedent(l.TipusCia) && l.TipusLiquidacio != CompteCorrentReasseguradora) return {};
    ImportsLiniaLiquidacio c;
    c.original = signat(u, k.RetencioRea - k.RetencioCed);
    // On a standard line the whole fee is pending until the cedent's retention has been settled in
    // the line's direction; from then on only the gap between both remains. With retentions of 150
    // (reinsurer) and 100 (cedent), a collection starts at 50; once 100 is collected it is 100 -
    // 100 = 0, and with 60 collected it is -40. A payment starts at -50, and -100 paid gives -100
    // + 100 = 0. The other types add up all four settled retentions instead.
    if (l.TipusLiquidacio == Standard && direccio == QLatin1String("C"))
        c.pendent =
            k.RetencioCedCobrada.esZero() ? c.original : k.RetencioCedCobrada - k.RetencioCed;
    else if (l.TipusLiquidacio == Standard)
        c.pendent = k.RetencioCedPagada.esZero() ? c.original : k.RetencioCedPagada + k.RetencioCed;
    else
        c.pendent = c.original + k.RetencioReaPagada + k.RetencioReaCobrada + k.RetencioCedPagada +
                    k.RetencioCedCobrada;
    c.rebut = k.ambBorder ? signat(r, k.RetencioReasseguradora - k.RetencioCedent) : c.pendent;
    c.diferencia = c.rebut - c.pendent;
    return c;
}

// Computes one group of four amounts. A share of 1000 being collected (u = 1) with 300 collected
// has 700 pending; a bordereau that brings 650 with r = 1 gives a difference of -50. When paying
// (u = -1) the original is -1000, and -300 already paid leaves -700: the settled amount is
// subtracted with its stored sign. Without a bordereau the line takes what is pending, so the
// difference is 0.
ImportsLiniaLiquidacio imports(Import total, Import liquidat, bool ambBorder, Import rebut, int u,
                               int r)
{
    ImportsLiniaLiquidacio i;
    i.original = signat(u, total);
    i.pendent = i.original - liquidat;
    i.rebut = ambBorder ? signat(r, rebut) : i.pendent;
    i.diferencia = i.rebut - i.pendent;
    return i;
}

// The fields every gathering computes, in the order valorsCalcul gives their
// values; a new line's own fields before them, as ValorsLiniaNova gives them.
const QStringList CampsCalcul =
    QStringList{"ImpOriginal", "ImpPendent", "Import", "ImpDiferencia"} +
    QStringList{"RetOriginal", "RetPendent", "Retencio", "RetDiferencia"} +
    QStringList{"CorOriginal", "CorPendent", "Corretatge", "CorDiferencia"} +
    QStringList{"Verificat"};
// Appends twelve amounts and the verified mark, group by group in the order of CampsCalcul.
// PosaCamps pairs names with values by position, so a change of order in one list must be made in
// the other.
void afegeixCalcul(QVariantList& v, const CalculLiniaLiquidacio& c)
{
    for (const ImportsLiniaLiquidacio* i : {&c.imports, &c.retencio, &c.corretatge})
        v << i->original.variant() << i->pendent.variant() << i->rebut.variant()
          << i->diferencia.variant();
    // Verificat is written as 0: a line just computed waits to be verified, and verified lines do
    // not get this far.
    v << 0;
}

QVariantList valorsCalcul(const CalculLiniaLiquidacio& c)
{
    QVariantList v;
    v.reserve(CampsCalcul.size());
    afegeixCalcul(v, c);
    return v;
}

// The entry's lines as they stand, found by their breakdown row.
class LiniesEntrada {
public:
    // Two row sets over the same table: one with the entry's lines, and one whose 1 = 0 keeps it
    // empty but gives it the columns. New lines go into the second, so they do not shift the
    // positions noted for the first.
    LiniesEntrada(Connexio& c, const LiquidacioRecollida& l)
        : clau_{l.CodiBanc, l.NumApunt}
        , existents_(c,
                     "SELECT * FROM MovimentsFinancersDetall WHERE CodiBanc = ? AND NumApunt = ?",
                     {l.CodiBanc, l.NumApunt})
        , noves_(c,
                 "SELECT * FROM MovimentsFinancersDetall WHERE CodiBanc = ? AND NumApunt = ? "
                 "AND 1 = 0",
                 {l.CodiBanc, l.NumApunt})
    {
    }

    Result<> obre()
    {
        if (!existents_.obre()) return existents_.failure();
        if (!noves_.obre()) return noves_.failure();
        // Positions are noted once, so that each candidate finds its line without a query of its
        // own.
        const int camp = existents_.indexCamp("idMED");
        for (int i = 0; i < existents_.recordCount(); ++i)
            posicio_.insert(existents_.valorA(i, camp).toLongLong(), i);
        return {};
    }

    // The line of the breakdown row to recompute, or a new one to fill;
    // nullptr for a verified line.
    RowSet* linia(const QVariant& idMED, bool& nova)
    {
        const qint64 id = idMED.toLongLong();
        nova = false;
        // A row on two bordereaux of the date comes twice: its line is new
        // only the first time.
        if (afegides_.contains(id)) {
            // The first copy of the line may still be waiting in a writer's queue, where a query
            // would not find it; the hook writes it first, and its refusal ends here with nullptr.
            if (abansDeRellegir_ && !abansDeRellegir_()) return nullptr;
            return repetida(idMED);
        }
        const auto i = posicio_.constFind(id);
        if (i == posicio_.constEnd()) {
            nova = true;
            return &noves_;
        }
        // The row set is moved onto the line and handed out itself, so the caller must finish with
        // it before asking for the next line.
        existents_.setPosicio(*i);
        return ValorLogic(existents_.valor("Verificat")) ? nullptr : &existents_;
    }

    // The table's own query, standing on no row: where new lines are added.
    RowSet& noves() { return noves_; }

    // To be called once for every new line: without it the second bordereau of the same row would
    // add the line again, as posicio_ knows only the lines that stood when obre ran.
    void afegida(const QVariant& idMED) { afegides_.insert(idMED.toLongLong()); }
    // What must happen before a line added in this run is read again: a
    // writer that queues new lines writes them. False stops the run.
    void abansDeRellegir(std::function<bool()> feina) { abansDeRellegir_ = std::move(feina); }

private:
    // Reads back the single line this run added. Its Verificat is not tested, because the run
    // itself wrote it as 0.
    RowSet* repetida(const QVariant& idMED)
    {
        repetida_ = std::make_unique<RowSet>(
            existents_.connexio(),
            "SELECT * FROM MovimentsFinancersDetall WHERE CodiBanc = ? AND NumApunt = ? "
            "AND idMED = ?",
            QVariantList{clau_.value(0), clau_.value(1), idMED});
        return repetida_->obre() && repetida_->teFila() ? repetida_.get() : nullptr;
    }

    QVariantList clau_;
    RowSet existents_, noves_;
    // Owns the row set that repetida returns; the next repeated row replaces it and ends the life
    // of the earlier pointer.
    std::unique_ptr<RowSet> repetida_;
    QHash<qint64, int> posicio_;
    QSet<qint64> afegides_;
    std::function<bool()> abansDeRellegir_;
};

// The line the candidate fills, with what it computes to; nullptr when it
// fills none: its line is verified, or it would settle nothing.
RowSet* liniaDe(LiniesEntrada& linies, const LiquidacioRecollida& l, const CandidatLiquidacio& k,
                bool& nova, CalculLiniaLiquidacio& calcul)
{
    RowSet* linia = linies.linia(k.idMED, nova);
    if (!linia) return nullptr;
    calcul = CalculaLinia(l, k);
    // This holds for stored lines too: one whose new calculation comes out empty is skipped and
    // keeps the amounts it had.
    return LiniaBuida(l.TipusLiquidacio, calcul) ? nullptr : linia;
}

// Every line at once, as the candidates are read: new lines through the
// bulk writer, lines computed again saved in place, no savepoint of their
// own. How many were saved.
Result<int> desaTotes(Sessio& s, const LiquidacioRecollida& l, const FiltreSeleccio& f)
{
    LiniesEntrada linies(s.connexio(), l);
    if (Result<> oberta = linies.obre(); !oberta) return oberta.failure();
    AltesAmbHistoric altes(s, linies.noves(), "MovimentsFinancersDetall", CampsLiniaNova());
    // The callbacks can only answer true or false, so the reason for stopping is kept here and
    // looked at once the reading is over. An empty text means that nothing failed.
    Failure error;
    // Empties the queue of new lines into the table before one of them is read back.
    linies.abansDeRellegir([&] {
        const Result<> escrites = altes.buida();
        if (!escrites) error = escrites.failure();
        return escrites.ok();
    });
    int desades = 0;
    const Result<> llegits = llegeixCandidats(s, l, f, [&](const CandidatLiquidacio& k) {
        bool nova = false;
        CalculLiniaLiquidacio calcul;
        RowSet* linia = liniaDe(linies, l, k, nova, calcul);
        // No line usually means a candidate to skip, and the reading goes on; it stops only if the
        // hook above has just left an error.
        if (!linia) return error.text().isEmpty();
        // Counts savings, not lines: a row on two bordereaux counts twice, and the amounts of the
        // one read last remain.
        ++desades;
        if (nova) {
            linies.afegida(k.idMED);
            if (altes.afegeix(ValorsLiniaNova(l, k.idMED, calcul))) return true;
            error = altes.failure();
            return false;
        }
        // Only the computed fields are set, so a stored line keeps the direction and company it
        // was added with.
        Result<> desada = PosaCamps(*linia, CampsCalcul, valorsCalcul(calcul));
        if (desada) desada = GravaAmbHistoricDinsBloc(s, *linia, "MovimentsFinancersDetall");
        if (!desada) error = desada.failure();
        return desada.ok();
    });
    if (!llegits) return llegits.failure();
    // Stopping from inside a callback is not a failure of the query, so it has to be checked apart
    // from llegits.
    if (!error.text().isEmpty()) return error;
    // Writes the new lines still queued; without this last call they would be counted but not
    // stored.
    if (Result<> escrites = altes.buida(); !escrites) return escrites.failure();
    return desades;
}

// Line after line, each under a savepoint of its own: a line the engine
// refuses is undone alone, with its reason, and the next goes on. The
// candidates are read first, so that no query is open across a rollback.
Result<RecollidaFeta> desaUnaAUna(Sessio& s, const LiquidacioRecollida& l, const FiltreSeleccio& f)
{
    std::vector<CandidatLiquidacio> candidats;
    const Result<> llegits = llegeixCandidats(s, l, f, [&](const CandidatLiquidacio& k) {
        candidats.push_back(k);
        return true;
    });
    if (!llegits) return llegits.failure();
    LiniesEntrada linies(s.connexio(), l);
    if (Result<> oberta = linies.obre(); !oberta) return oberta.failure();
    RecollidaFeta feta;
    for (const CandidatLiquidacio& k : candidats) {
        bool nova = false;
        CalculLiniaLiquidacio calcul;
        RowSet* linia = liniaDe(linies, l, k, nova, calcul);
        if (!linia) continue;
        // Filling and saving both happen under the savepoint, so a refusal in either undoes this
        // line and no other.
        const Result<> r = SotaPunt(s.connexio(), [&]() -> Result<> {
            if (nova && !linia->addNew()) return linia->failure();
            const Result<> posats =
                nova ? PosaCamps(*linia, CampsLiniaNova(), ValorsLiniaNova(l, k.idMED, calcul))
                     : PosaCamps(*linia, CampsCalcul, valorsCalcul(calcul));
            // The row set serves later candidates as well, so a half-filled edit is dropped before
            // the failure is passed on.
            if (!posats) return DescartaEdicio(*linia);
            return GravaAmbHistoric(s, *linia, "MovimentsFinancersDetall", true);
        });
        if (!r) {
            feta.fallides.append({k.idMED, r.failure()});
        } else {
            ++feta.desades;
            // Marked only after the saving: if the line was refused, the row's next bordereau is
            // tried as a new line again, since there is none to read back.
            if (nova) linies.afegida(k.idMED);
        }
    }
    return feta;
}

} // namespace

// Looks up every column by name once, so that llegeix works by position on each row. The record
// and the rows must therefore come from the same query.
LectorCandidats::LectorCandidats(const QSqlRecord& r, bool ambBorder)
    : ambBorder_(ambBorder)
{
    idMED_ = r.indexOf("idMED");
    canviSigne_ = r.indexOf("CanviSigne");
    tipusBorder_ = r.indexOf("TipusBorder");
    for (const CampImport& c : ImportsDesglos)
        imports_.push_back({r.indexOf(c.nom), c.membre});
    if (ambBorder)
        for (const CampImport& c : ImportsBorder)
            imports_.push_back({r.indexOf(c.nom), c.membre});
}

Result<CandidatLiquidacio> LectorCandidats::llegeix(const QSqlQuery& q) const
{
    CandidatLiquidacio k;
    k.idMED = q.value(idMED_);
    k.CanviSigne = q.value(canviSigne_);
    // Each pair holds a column's position and the candidate's member it fills; the first amount
    // that cannot be read gives up the whole candidate.
    for (const auto& [columna, membre] : imports_) {
        const Result<Import> import = LlegeixImport(q.value(columna));
        if (!import) return import.failure();
        k.*membre = *import;
    }
    k.ambBorder = ambBorder_;
    if (ambBorder_) k.TipusBorder = q.value(tipusBorder_).toString();
    return k;
}

// The type of settlement comes from the caller, and the query takes only the movements of that one
// type; the rest of what a gathering needs is in the header.
LiquidacioRecollida LiquidacioDeCapcalera(const RowSet& capcalera, int tipusLiquidacio)
{
    return {capcalera.valorOriginal("CodiBanc"), capcalera.valorOriginal("NumApunt"),
            capcalera.valorOriginal("TipusCia").toString(),
            capcalera.valorOriginal("CodiCia").toString(), tipusLiquidacio};
}

// Types C and D are found on the movement, and so cover all its shares, while R and B are found on
// each breakdown row. The empty answer for any other type is what TipusRecull tests.
QString ColumnaCompanyia(const QString& tipusCia)
{
    if (tipusCia == QLatin1String("C")) return QStringLiteral("MEC.CodiCedent");
    if (tipusCia == QLatin1String("D")) return QStringLiteral("MEC.CodiDovrel");
    if (tipusCia == QLatin1String("R")) return QStringLiteral("MED.CodiReasseguradora");
    if (tipusCia == QLatin1String("B")) return QStringLiteral("MED.CodiDovrel");
    return {};
}

bool TipusRecull(const QString& tipusCia)
{
    return !ColumnaCompanyia(tipusCia).isEmpty();
}

void AfegeixPeriodeTipusRam(Sentencia& s, const Dialecte& d, const FiltreSeleccio& f)
{
    AfegeixData(s, f.FiltreDataInicial, " AND MEC.DataInicial >= ?");
    AfegeixData(s, f.FiltreDataFinal, " AND MEC.DataInicial <= ?");
    // A blank type and TotsElsTipus both mean no condition. The type is compared with a part of
    // the contract's code, taken by Dreta.
    if (!buit(f.FiltreTipusContracte) && f.FiltreTipusContracte != TotsElsTipus)
        s.afegeix(" AND " + d.Dreta("MEC.Codi", 3) + " = ?", {f.FiltreTipusContracte});
    if (!buit(f.FiltreCodiRam)) s.afegeix(" AND Cap.CodiRam = ?", {f.FiltreCodiRam});
}

void AfegeixContraria(Sentencia& s, const FiltreSeleccio& f)
{
    // The other party is optional: a type without a column, blank included, adds no condition and
    // its company code is not looked at.
    if (TipusRecull(f.FiltreTipusCia))
        s.afegeix(" AND " + ColumnaCompanyia(f.FiltreTipusCia) + " = ?", {f.FiltreCodiCompanyia});
}

void AfegeixContracte(Sentencia& s, const FiltreSeleccio& f)
{
    // A movement number says nothing without its contract, so it is ignored when the contract is
    // blank; with a contract, 0 takes all of its movements.
    if (buit(f.FiltreCodiContracte)) return;
    s.afegeix(" AND MEC.Codi = ?", {f.FiltreCodiContracte});
    if (f.FiltreNumMoviment != 0) s.afegeix(" AND MEC.NumMoviment = ?", {f.FiltreNumMoviment});
}

// Both lists go in step, with a value for each name. The first refused field stops it with the
// earlier ones already set, so the caller has to drop the edit or give up the run.
Result<> PosaCamps(RowSet& rs, const QStringList& camps, const QVariantList& valors)
{
    for (qsizetype i = 0; i < camps.size(); ++i)
        if (!rs.setValor(camps[i], valors[i])) return rs.failure();
    return {};
}

Sentencia ConsultaCandidatsLiquidacio(const Dialecte& d, const Rellotge& r,
                                      const LiquidacioRecollida& l, const FiltreSeleccio& f)
{
    const bool ambBorder = !buit(f.FiltreDataBorder);
    Sentencia s;
    s.afegeix("SELECT MEC.CanviSigne, MED.idMED, MED.ImportMov, MED.RetencioCed, "
              "MED.RetencioRea, MED.ImportMovCobrat, MED.ImportMovPagat, "
              "MED.RetencioCedCobrada, MED.RetencioCedPagada, MED.RetencioReaCobrada, "
              "MED.RetencioReaPagada");
    if (ambBorder)
        s.afegeix(", BO.TipusBorder, BM.ImportBorder, BM.RetencioCedent, "
                  "BM.RetencioReasseguradora");
    s.afegeix(" FROM MovimentsEconomicsDesglos MED, MovimentsEconomics MEC, CapcaComu Cap");
    if (ambBorder) s.afegeix(", BordersMoviments BM, Borders BO");
    s.afegeix(" WHERE MEC.Codi = MED.Codi AND MEC.NumMoviment = MED.NumMoviment"
              " AND MEC.Codi = Cap.Codi AND MEC.Anulat = 0 AND MEC.EsLiquida <> 0");
    // The joins of the two bordereau tables go in the same text as the date: were the tables in
    // FROM without them, each candidate would be repeated for unrelated bordereau rows.
    AfegeixData(s, f.FiltreDataBorder,
                " AND BM.idMED = MED.idMED AND BM.idBorder = BO.idBorder"
                " AND BO.Finalitzat <> 0 AND BO.DataBorder = ?");
    AfegeixPeriodeTipusRam(s, d, f);
    afegeixCompanyia(s, d, l.TipusCia, l.CodiCia);
    const bool cedent = CostatCedent(l.TipusCia);
    // The first range of states applies to the entry's own side and the second to the opposite
    // one, which is why the flag is turned over.
    s.afegeix(CondicioEstats(d, r, cedent, f.FiltreEstatDesde, f.FiltreEstatFins));
    s.afegeix(CondicioEstats(d, r, !cedent, f.FiltreEstatContrariDesde, f.FiltreEstatContrariFins));
    AfegeixContraria(s, f);
    AfegeixContracte(s, f);
    s.afegeix(" AND MEC.TipusLiquidacio = ?", {l.TipusLiquidacio});
    return s;
}

// For an entry of the cedent's side, CanviSigne 0 gives "C" and 1 gives "P"; for a reinsurer's
// standard entry it is the reverse, 0 giving "P" and 1 giving "C".
QString DireccioLinia(const QString& tipusCia, int tipusLiquidacio, const QVariant& canviSigne)
{
    // An entry of the cedent's side collects the share unless the movement
    // runs the other way; a reinsurer's side pays it. A reinsurer's current
    // account is kept as the cedent's side keeps its own.
    const bool comCedent = tipusLiquidacio == CompteCorrentReasseguradora || CostatCedent(tipusCia);
    return ValorLogic(canviSigne) == comCedent ? QStringLiteral("P") : QStringLiteral("C");
}

// A bordereau of type P counts as positive on the cedent's side and negative on the reinsurer's;
// any other type is the opposite. An amount of -650 on a non-P bordereau thus enters a cedent's
// line as 650.
int SigneBorder(const QString& tipusCia, const QString& tipusBorder)
{
    const int signe = CostatCedent(tipusCia) ? 1 : -1;
    return tipusBorder == QLatin1String("P") ? signe : -signe;
}

CalculLiniaLiquidacio CalculaLinia(const LiquidacioRecollida& l, const CandidatLiquidacio& k)
{
    return CalculaLiniaEnDireccio(l, k, DireccioLinia(l.TipusCia, l.TipusLiquidacio, k.CanviSigne));
}

CalculLiniaLiquidacio CalculaLiniaEnDireccio(const LiquidacioRecollida& l,
                                             const CandidatLiquidacio& k, const QString& direccio)
{
    CalculLiniaLiquidacio c;
    c.direccio = direccio;
    const bool cobra = c.direccio == QLatin1String("C");
    // Two signs are needed: u follows the line's direction and turns the stored shares, while r
    // follows the bordereau and turns only its amounts. Without a bordereau r is not used.
    const int u = cobra ? 1 : -1;
    const int r = k.ambBorder ? SigneBorder(l.TipusCia, k.TipusBorder) : 1;
    c.imports = imports(k.ImportMov, cobra ? k.ImportMovCobrat : k.ImportMovPagat, k.ambBorder,
                        k.ImportBorder, u, r);
    // The entry's side chooses whose retention the line settles, and the direction chooses between
    // its collected and paid amounts.
    if (CostatCedent(l.TipusCia))
        c.retencio = imports(k.RetencioCed, cobra ? k.RetencioCedCobrada : k.RetencioCedPagada,
                             k.ambBorder, k.RetencioCedent, u, r);
    else
        c.retencio = imports(k.RetencioRea, cobra ? k.RetencioReaCobrada : k.RetencioReaPagada,
                             k.ambBorder, k.RetencioReasseguradora, u, r);
    c.corretatge = corretatge(l, k, c.direccio, u, r);
    return c;
}

// Twenty names: seven that identify the line, then the thirteen of CampsCalcul. ValorsLiniaNova
// must give its values in this same order, for PosaCamps and for the bulk writer alike.
const QStringList& CampsLiniaNova()
{
    static const QStringList camps = QStringList{"CodiBanc", "NumApunt", "idMED"} +
                                     QStringList{"PagamentCobrament", "TipusCia", "CodiCia"} +
                                     QStringList{"DataCartaSaldoFinancer"} + CampsCalcul;
    return camps;
}

QVariantList ValorsLiniaNova(const LiquidacioRecollida& l, const QVariant& idMED,
                             const CalculLiniaLiquidacio& c)
{
    QVariantList v;
    v.reserve(CampsLiniaNova().size());
    // The last value is a null for DataCartaSaldoFinancer: a new line starts without that date.
    v << l.CodiBanc << l.NumApunt << idMED << c.direccio << l.TipusCia << l.CodiCia << QVariant();
    afegeixCalcul(v, c);
    return v;
}

// A standard line is judged by what it receives, not by what is pending: with 700 pending and a
// bordereau that brings 0 in all three groups, it is empty. The other types depend on the fee
// alone.
bool LiniaBuida(int tipusLiquidacio, const CalculLiniaLiquidacio& c)
{
    if (tipusLiquidacio != Standard) return NoPassaPerOficina(tipusLiquidacio, c.corretatge.rebut);
    return c.imports.rebut.esZero() && c.retencio.rebut.esZero() && c.corretatge.rebut.esZero();
}

Result<RecollidaFeta> RecullLiniesLiquidacio(Sessio& s, const LiquidacioRecollida& l,
                                             const FiltreSeleccio& f)
{
    // Refused before a transaction is opened, as no query can be built for such a type.
    if (!TipusRecull(l.TipusCia)) return Failure(MissatgeTipusNoRecull);
    Connexio& c = s.connexio();
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    // Checked inside the transaction, so that the entry's state is read in the same one that
    // writes its lines.
    if (Result<> oberta = ApuntObert(c, l.CodiBanc, l.NumApunt); !oberta) return oberta.failure();
    // An amount beyond what one holds rolls all of it back.
    const Result<RecollidaFeta> feta = CalculaImport([&] {
        // DesaLinies receives both ways of saving. Lines refused one by one come back inside a
        // successful result, so the commit below still keeps the others.
        return DesaLinies(
            c, [&] { return desaTotes(s, l, f); }, [&] { return desaUnaAUna(s, l, f); });
    });
    if (!feta) return feta.failure();
    // The result is returned only after the commit; if that fails, the caller gets its failure and
    // not a count of lines that were not kept.
    if (Result<> confirmada = tx.confirma(); !confirmada) return confirmada.failure();
    return feta;
}
