#include "settlements/RecollidaLiquidacio.h"

#include "bordereaux/CanviLinies.h"
#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "foundation/EstatLiquidacio.h"
#include "foundation/FiltreSeleccio.h"
#include "foundation/Historic.h"
#include "foundation/Registres.h"
#include "foundation/Sessio.h"
#include "platform/Regional.h"
#include "settlements/LiniesLiquidacio.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>
#include <vector>

namespace {

Import signat(int signe, Import i)
{
    return signe < 0 ? -i : i;
}

Import import(const QSqlQuery& q, const char* camp)
{
    return Import::deValor(q.value(camp)).value_or(Import());
}

// Where the entry's company stands in a movement and its breakdown row, by kind.
QString columnaCompanyia(const QString& tipusCia)
{
    if (tipusCia == QLatin1String("C")) return QStringLiteral("MEC.CodiCedent");
    if (tipusCia == QLatin1String("D")) return QStringLiteral("MEC.CodiDovrel");
    if (tipusCia == QLatin1String("R")) return QStringLiteral("MED.CodiReasseguradora");
    if (tipusCia == QLatin1String("B")) return QStringLiteral("MED.CodiDovrel");
    return {};
}

void afegeixCompanyia(Sentencia& s, const Dialecte& d, const QString& tipusCia,
                      const QString& codiCia)
{
    s.afegeix(" AND " + columnaCompanyia(tipusCia) + " = ?", {codiCia});
    // A cedent's or reinsurer's own shares are those no intermediary handles:
    // the intermediary's entry settles the others.
    if (tipusCia == QLatin1String("C")) s.afegeix(" AND " + d.SenseCodi("MEC.CodiDovrel"));
    if (tipusCia == QLatin1String("R")) s.afegeix(" AND " + d.SenseCodi("MED.CodiDovrel"));
}

bool buit(const QString& text)
{
    return text.trimmed().isEmpty();
}

CandidatLiquidacio llegeixCandidat(const QSqlQuery& q, bool ambBorder)
{
    CandidatLiquidacio k;
    k.idMED = q.value("idMED");
    k.CanviSigne = q.value("CanviSigne");
    k.ImportMov = import(q, "ImportMov");
    k.RetencioCed = import(q, "RetencioCed");
    k.RetencioRea = import(q, "RetencioRea");
    k.ImportMovCobrat = import(q, "ImportMovCobrat");
    k.ImportMovPagat = import(q, "ImportMovPagat");
    k.RetencioCedCobrada = import(q, "RetencioCedCobrada");
    k.RetencioCedPagada = import(q, "RetencioCedPagada");
    k.RetencioReaCobrada = import(q, "RetencioReaCobrada");
    k.RetencioReaPagada = import(q, "RetencioReaPagada");
    k.ambBorder = ambBorder;
    if (ambBorder) {
        k.TipusBorder = q.value("TipusBorder").toString();
        k.ImportBorder = import(q, "ImportBorder");
        k.RetencioCedent = import(q, "RetencioCedent");
        k.RetencioReasseguradora = import(q, "RetencioReasseguradora");
    }
    return k;
}

Result<std::vector<CandidatLiquidacio>> llegeixCandidats(Sessio& s, const LiquidacioRecollida& l,
                                                         const FiltreSeleccio& f)
{
    Connexio& c = s.connexio();
    const Sentencia sql = ConsultaCandidatsLiquidacio(c.dialecte(), s.rellotge, l, f);
    QSqlQuery q = c.executa(sql.sql, sql.valors);
    if (!q.isActive()) return c.lastFailure();
    std::vector<CandidatLiquidacio> out;
    while (q.next())
        out.push_back(llegeixCandidat(q, !buit(f.FiltreDataBorder)));
    return out;
}

// The fee amounts: the office's commission, reinsurer's less cedent's.
ImportsLiniaLiquidacio corretatge(const LiquidacioRecollida& l, const CandidatLiquidacio& k,
                                  const QString& direccio, int u, int r)
{
    if (!CostatCedent(l.TipusCia) && l.TipusLiquidacio != CompteCorrentReasseguradora) return {};
    ImportsLiniaLiquidacio c;
    c.original = signat(u, k.RetencioRea - k.RetencioCed);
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

struct CampsImports {
    const char *original, *pendent, *rebut, *diferencia;
};

void escriu(RowSet& rs, const CampsImports& camps, const ImportsLiniaLiquidacio& i)
{
    rs.setValor(camps.original, i.original.variant());
    rs.setValor(camps.pendent, i.pendent.variant());
    rs.setValor(camps.rebut, i.rebut.variant());
    rs.setValor(camps.diferencia, i.diferencia.variant());
}

void escriuImports(RowSet& rs, const CalculLiniaLiquidacio& c)
{
    escriu(rs, {"ImpOriginal", "ImpPendent", "Import", "ImpDiferencia"}, c.imports);
    escriu(rs, {"RetOriginal", "RetPendent", "Retencio", "RetDiferencia"}, c.retencio);
    escriu(rs, {"CorOriginal", "CorPendent", "Corretatge", "CorDiferencia"}, c.corretatge);
    rs.setValor("Verificat", 0);
}

// The entry's lines as they stand, found by their breakdown row.
class LiniesEntrada {
public:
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
        if (afegides_.contains(id)) return repetida(idMED);
        const auto i = posicio_.constFind(id);
        if (i == posicio_.constEnd()) {
            nova = true;
            return &noves_;
        }
        existents_.setPosicio(*i);
        return ValorLogic(existents_.valor("Verificat")) ? nullptr : &existents_;
    }

    void afegida(const QVariant& idMED) { afegides_.insert(idMED.toLongLong()); }

private:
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
    std::unique_ptr<RowSet> repetida_;
    QHash<qint64, int> posicio_;
    QSet<qint64> afegides_;
};

// Fills the line under a savepoint of its own. False when it would settle
// nothing: nothing is written.
Result<bool> desaLinia(Sessio& s, RowSet& rs, bool nova, const LiquidacioRecollida& l,
                       const CandidatLiquidacio& k)
{
    const CalculLiniaLiquidacio c = CalculaLinia(l, k);
    if (LiniaBuida(l.TipusLiquidacio, c)) return false;
    const Result<> r = SotaPunt(rs.connexio(), [&]() -> Result<> {
        if (nova) {
            if (!AfegeixRegistre(rs, s.dialegs))
                return Failure(QStringLiteral("No se ha podido añadir la línea"));
            rs.setValor("CodiBanc", l.CodiBanc);
            rs.setValor("NumApunt", l.NumApunt);
            rs.setValor("idMED", k.idMED);
            rs.setValor("PagamentCobrament", c.direccio);
            rs.setValor("TipusCia", l.TipusCia);
            rs.setValor("CodiCia", l.CodiCia);
            rs.setValor("DataCartaSaldoFinancer", QVariant());
        }
        escriuImports(rs, c);
        return GravaAmbHistoric(s, rs, "MovimentsFinancersDetall", true);
    });
    if (!r) return r.failure();
    return true;
}

} // namespace

LiquidacioRecollida LiquidacioDeCapcalera(const RowSet& capcalera, int tipusLiquidacio)
{
    return {capcalera.valorOriginal("CodiBanc"), capcalera.valorOriginal("NumApunt"),
            capcalera.valorOriginal("TipusCia").toString(),
            capcalera.valorOriginal("CodiCia").toString(), tipusLiquidacio};
}

bool TipusRecull(const QString& tipusCia)
{
    return !columnaCompanyia(tipusCia).isEmpty();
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
    if (ambBorder) {
        // A date that does not read binds Null and lets no row through.
        const QDate dia = LlegeixData(f.FiltreDataBorder.trimmed());
        s.afegeix(" AND BM.idMED = MED.idMED AND BM.idBorder = BO.idBorder"
                  " AND BO.Finalitzat <> 0 AND BO.DataBorder = ?",
                  {dia.isValid() ? QVariant(dia) : QVariant()});
    }
    AfegeixData(s, f.FiltreDataInicial, " AND MEC.DataInicial >= ?");
    AfegeixData(s, f.FiltreDataFinal, " AND MEC.DataInicial <= ?");
    if (!buit(f.FiltreTipusContracte) && f.FiltreTipusContracte != TotsElsTipus)
        s.afegeix(" AND " + d.Dreta("MEC.Codi", 3) + " = ?", {f.FiltreTipusContracte});
    if (!buit(f.FiltreCodiRam)) s.afegeix(" AND Cap.CodiRam = ?", {f.FiltreCodiRam});
    afegeixCompanyia(s, d, l.TipusCia, l.CodiCia);
    const bool cedent = CostatCedent(l.TipusCia);
    s.afegeix(CondicioEstats(d, r, cedent, f.FiltreEstatDesde, f.FiltreEstatFins));
    s.afegeix(CondicioEstats(d, r, !cedent, f.FiltreEstatContrariDesde, f.FiltreEstatContrariFins));
    if (TipusRecull(f.FiltreTipusCia))
        s.afegeix(" AND " + columnaCompanyia(f.FiltreTipusCia) + " = ?", {f.FiltreCodiCompanyia});
    if (!buit(f.FiltreCodiContracte)) {
        s.afegeix(" AND MEC.Codi = ?", {f.FiltreCodiContracte});
        if (f.FiltreNumMoviment != 0) s.afegeix(" AND MEC.NumMoviment = ?", {f.FiltreNumMoviment});
    }
    s.afegeix(" AND MEC.TipusLiquidacio = ?", {l.TipusLiquidacio});
    return s;
}

QString DireccioLinia(const QString& tipusCia, int tipusLiquidacio, const QVariant& canviSigne)
{
    // An entry of the cedent's side collects the share unless the movement
    // runs the other way; a reinsurer's side pays it. A reinsurer's current
    // account is kept as the cedent's side keeps its own.
    const bool comCedent = tipusLiquidacio == CompteCorrentReasseguradora || CostatCedent(tipusCia);
    return ValorLogic(canviSigne) == comCedent ? QStringLiteral("P") : QStringLiteral("C");
}

int SigneBorder(const QString& tipusCia, const QString& tipusBorder)
{
    const int signe = CostatCedent(tipusCia) ? 1 : -1;
    return tipusBorder == QLatin1String("P") ? signe : -signe;
}

CalculLiniaLiquidacio CalculaLinia(const LiquidacioRecollida& l, const CandidatLiquidacio& k)
{
    CalculLiniaLiquidacio c;
    c.direccio = DireccioLinia(l.TipusCia, l.TipusLiquidacio, k.CanviSigne);
    const bool cobra = c.direccio == QLatin1String("C");
    const int u = cobra ? 1 : -1;
    const int r = k.ambBorder ? SigneBorder(l.TipusCia, k.TipusBorder) : 1;
    c.imports = imports(k.ImportMov, cobra ? k.ImportMovCobrat : k.ImportMovPagat, k.ambBorder,
                        k.ImportBorder, u, r);
    if (CostatCedent(l.TipusCia))
        c.retencio = imports(k.RetencioCed, cobra ? k.RetencioCedCobrada : k.RetencioCedPagada,
                             k.ambBorder, k.RetencioCedent, u, r);
    else
        c.retencio = imports(k.RetencioRea, cobra ? k.RetencioReaCobrada : k.RetencioReaPagada,
                             k.ambBorder, k.RetencioReasseguradora, u, r);
    c.corretatge = corretatge(l, k, c.direccio, u, r);
    return c;
}

bool LiniaBuida(int tipusLiquidacio, const CalculLiniaLiquidacio& c)
{
    if (tipusLiquidacio != Standard) return c.corretatge.rebut.esZero();
    return c.imports.rebut.esZero() && c.retencio.rebut.esZero() && c.corretatge.rebut.esZero();
}

Result<RecollidaFeta> RecullLiniesLiquidacio(Sessio& s, const LiquidacioRecollida& l,
                                             const FiltreSeleccio& f)
{
    if (!TipusRecull(l.TipusCia)) return Failure(MissatgeTipusNoRecull);
    Connexio& c = s.connexio();
    Result<std::vector<CandidatLiquidacio>> candidats = llegeixCandidats(s, l, f);
    if (!candidats) return candidats.failure();
    LiniesEntrada linies(c, l);
    if (Result<> oberta = linies.obre(); !oberta) return oberta.failure();
    Transaccio tx(c);
    if (!tx.ok()) return c.lastFailure();
    RecollidaFeta feta;
    for (const CandidatLiquidacio& k : candidats.value()) {
        bool nova = false;
        RowSet* linia = linies.linia(k.idMED, nova);
        if (!linia) continue;
        const Result<bool> desada = desaLinia(s, *linia, nova, l, k);
        if (!desada) {
            feta.fallides.append({k.idMED, desada.failure()});
        } else if (desada.value()) {
            ++feta.desades;
            if (nova) linies.afegida(k.idMED);
        }
    }
    if (!tx.confirma()) return c.lastFailure();
    return feta;
}
