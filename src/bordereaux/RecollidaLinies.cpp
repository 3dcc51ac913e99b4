#include "bordereaux/RecollidaLinies.h"

#include "bordereaux/CanviLinies.h"
#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/Import.h"
#include "db/RowSet.h"
#include "foundation/AltesAmbHistoric.h"
#include "foundation/FiltreSeleccio.h"
#include "foundation/Historic.h"
#include "platform/Regional.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

namespace {

// The three amounts of a breakdown row with what bordereaux have posted of
// each: ceded amount, cedent commission, reinsurer commission.
constexpr int NombreImports = 3;

struct Candidat {
    QVariant idMED;
    int signe = 1;
    Import total;
    Import imports[NombreImports];
    Import posats[NombreImports];
};

// A line's fields, in the order valorsLinia gives them: the bordereau, the
// breakdown row, then each amount's original, expected, received and
// difference.
const QStringList CampsLinia =
    QStringList{"idBorder", "idMED"} +
    QStringList{"IBOriginal", "IBPendent", "ImportBorder", "IBDiferencia"} +
    QStringList{"RCOriginal", "RCPendent", "RetencioCedent", "RCDiferencia"} +
    QStringList{"RROriginal", "RRPendent", "RetencioReasseguradora", "RRDiferencia"} +
    QStringList{"Verificat", "ImportTotal"};

// Expected and received are what remains to be posted, the original the
// whole share, all signed as the line is.
QVariantList valorsLinia(const QVariant& idBorder, const Candidat& k)
{
    const auto signat = [&k](Import i) { return (k.signe < 0 ? -i : i).variant(); };
    QVariantList v;
    v.reserve(CampsLinia.size());
    v << idBorder << k.idMED;
    for (int i = 0; i < NombreImports; ++i) {
        const Import pendent = k.imports[i] - k.posats[i];
        v << signat(k.imports[i]) << signat(pendent) << signat(pendent) << Import().variant();
    }
    return v << 0 << signat(k.total);
}

// Where the candidates' query puts what a candidate is read from, found once
// for all its rows.
struct Columnes {
    explicit Columnes(const QSqlRecord& r)
        : idMED(r.indexOf("idMED"))
        , canviSigne(r.indexOf("CanviSigne"))
        , total(r.indexOf("ImportTotal"))
        , primer(r.indexOf("ImportMov"))
    {
    }
    int idMED, canviSigne, total, primer;
};

// The candidate of the row, its amounts as stored.
Result<Candidat> candidat(const QSqlQuery& q, const BorderRecollida& b, const Columnes& col)
{
    Candidat k;
    k.idMED = q.value(col.idMED);
    k.signe = SigneLinia(b.TipusBorder, q.value(col.canviSigne));
    const Result<Import> totalLlegit = LlegeixImport(q.value(col.total));
    if (!totalLlegit) return totalLlegit.failure();
    k.total = *totalLlegit;
    for (int i = 0; i < NombreImports; ++i) {
        const Result<Import> import = LlegeixImport(q.value(col.primer + i));
        const Result<Import> posat = LlegeixImport(q.value(col.primer + NombreImports + i));
        if (!import) return import.failure();
        if (!posat) return posat.failure();
        k.imports[i] = *import;
        k.posats[i] = *posat;
    }
    return k;
}

// Runs the candidates' query and hands each row to `visita` as it is read;
// false from it stops the reading. The query's failure.
Result<> llegeixCandidats(Connexio& c, const BorderRecollida& b, const FiltreSeleccio& f,
                          const std::function<bool(const Candidat&)>& visita)
{
    const Sentencia s = ConsultaCandidats(c.dialecte(), b, f);
    std::optional<Columnes> columnes;
    return c.recorre(s, [&](const QSqlQuery& q) -> Result<bool> {
        if (!columnes) columnes.emplace(q.record());
        const Result<Candidat> k = candidat(q, b, *columnes);
        if (!k) return k.failure();
        return visita(*k);
    });
}

Result<QSet<qint64>> liniesExistents(Connexio& c, const QVariant& idBorder)
{
    QSet<qint64> out;
    const Result<> llegides =
        c.recorreEnFlux("SELECT idMED FROM BordersMoviments WHERE idBorder = ?", {idBorder},
                        [&out](const QSqlQuery& q) { out.insert(q.value(0).toLongLong()); });
    if (!llegides) return llegides.failure();
    return out;
}

// Saves one line under a savepoint of its own: a refused line is undone alone
// and the transaction around stays usable on both engines. A line that cannot
// be added is refused with the row set's reason, its edit dropped so that the
// next line starts clean.
Result<> desaLinia(Sessio& s, RowSet& rs, const QVariantList& valors)
{
    return SotaPunt(rs.connexio(), [&]() -> Result<> {
        if (!rs.addNew()) return rs.failure();
        for (qsizetype i = 0; i < CampsLinia.size(); ++i)
            if (!rs.setValor(CampsLinia[i], valors[i])) return DescartaEdicio(rs);
        return GravaAmbHistoric(s, rs, "BordersMoviments", true);
    });
}

} // namespace

BorderRecollida BorderDeCapcalera(const RowSet& capcalera)
{
    const auto text = [&capcalera](const char* camp) {
        return capcalera.valorOriginal(camp).toString();
    };
    return {capcalera.valorOriginal("idBorder"),
            text("TipusBorder"),
            text("Tipus"),
            text("CodiRam"),
            text("CodiCedent"),
            text("CodiDovrel")};
}

Sentencia ConsultaCandidats(const Dialecte& d, const BorderRecollida& b, const FiltreSeleccio& f)
{
    Sentencia s;
    s.afegeix("SELECT MEC.Codi, MEC.NumMoviment, MEC.DataInicial, MEC.Concepte, MEC.CanviSigne, "
              "MEC.ImportTotal, MED.idMED, MED.NomReasseguradora, MED.NomDovrel, MED.ImportMov, "
              "MED.RetencioCed, MED.RetencioRea, MED.ImportMovBorder, MED.RetencioCedBorder, "
              "MED.RetencioReaBorder"
              " FROM MovimentsEconomicsDesglos MED, MovimentsEconomics MEC, CapcaComu Cap"
              " WHERE MEC.Codi = MED.Codi AND MEC.NumMoviment = MED.NumMoviment"
              " AND MEC.Codi = Cap.Codi AND MEC.Anulat = 0"
              " AND (MED.ImportMovBorder <> MED.ImportMov"
              " OR MED.RetencioCedBorder <> MED.RetencioCed"
              " OR MED.RetencioReaBorder <> MED.RetencioRea");
    if (f.FiltreImportZero)
        s.afegeix(" OR (MED.ImportMov = 0 AND MED.RetencioCed = 0 AND MED.RetencioRea = 0)");
    s.afegeix(")");
    s.afegeix(" AND " + d.Dreta("MEC.Codi", 3) + " = ?", {b.Tipus});
    s.afegeix(" AND Cap.CodiRam = ?", {b.CodiRam});
    s.afegeix(" AND MEC.TipusBorder = ?", {b.TipusBorder});
    s.afegeix(" AND MEC.CodiCedent = ?", {b.CodiCedent});
    if (!EsSenseCodi(b.CodiDovrel)) s.afegeix(" AND MEC.CodiDovrel = ?", {b.CodiDovrel});
    AfegeixData(s, f.FiltreDataInicial, " AND MEC.DataInicial >= ?");
    AfegeixData(s, f.FiltreDataFinal, " AND MEC.DataInicial <= ?");
    if (!f.FiltreCodiContracte.trimmed().isEmpty())
        s.afegeix(" AND MEC.Codi = ?", {f.FiltreCodiContracte});
    return s;
}

void AfegeixData(Sentencia& s, const QString& text, const char* condicio)
{
    if (text.trimmed().isEmpty()) return;
    // A date that does not read binds Null and lets no row through.
    const QDate dia = LlegeixData(text.trimmed());
    s.afegeix(condicio, {dia.isValid() ? QVariant(dia) : QVariant()});
}

Result<> ComprovaContracte(Connexio& c, const QString& codi)
{
    const Result<std::optional<QVariant>> contracte =
        c.cerca("SELECT Codi FROM CapcaComu WHERE Codi = ?", {codi});
    if (!contracte) return contracte.failure();
    if (!*contracte) return Failure(QStringLiteral("Contrato inexistente"));
    return {};
}

int SigneLinia(const QString& tipusBorder, const QVariant& canviSigne)
{
    const int base = tipusBorder == QLatin1String("P") ? 1 : -1;
    return ValorLogic(canviSigne) ? -base : base;
}

namespace {

Result<RecollidaFeta> recullLinies(Sessio& s, const BorderRecollida& b, const FiltreSeleccio& f)
{
    Connexio& c = s.connexio();
    Result<QSet<qint64>> existents = liniesExistents(c, b.idBorder);
    if (!existents) return existents.failure();
    // Never stands on a row: it only adds the new lines.
    RowSet linies(c, "SELECT * FROM BordersMoviments WHERE idBorder = ? AND 1 = 0", {b.idBorder});
    if (!linies.obre()) return linies.failure();
    // The candidates not on the bordereau yet, each handed over as its line.
    const auto noves = [&](const std::function<bool(const QVariantList&)>& feina) {
        return llegeixCandidats(c, b, f, [&](const Candidat& k) {
            return existents.value().contains(k.idMED.toLongLong()) ||
                   feina(valorsLinia(b.idBorder, k));
        });
    };
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    const Result<RecollidaFeta> feta = DesaLinies(
        c,
        [&]() -> Result<int> {
            AltesAmbHistoric altes(s, linies, "BordersMoviments", CampsLinia);
            int desades = 0;
            const Result<> llegits = noves([&](const QVariantList& v) {
                ++desades;
                return altes.afegeix(v);
            });
            if (!llegits) return llegits.failure();
            if (Result<> escrites = altes.buida(); !escrites) return escrites.failure();
            return desades;
        },
        [&]() -> Result<RecollidaFeta> {
            // Read first, so that no query is open across a rollback.
            std::vector<QVariantList> totes;
            const Result<> llegits = noves([&](const QVariantList& v) {
                totes.push_back(v);
                return true;
            });
            if (!llegits) return llegits.failure();
            RecollidaFeta una;
            for (const QVariantList& v : totes)
                if (Result<> desada = desaLinia(s, linies, v); !desada)
                    una.fallides.append({v[1], desada.failure()});
                else
                    ++una.desades;
            return una;
        });
    if (!feta) return feta.failure();
    if (Result<> confirmada = tx.confirma(); !confirmada) return confirmada.failure();
    return feta;
}

} // namespace

Result<RecollidaFeta> RecullLinies(Sessio& s, const BorderRecollida& b, const FiltreSeleccio& f)
{
    // What remains to be posted of a row beyond what an amount holds gathers nothing.
    return CalculaImport([&] { return recullLinies(s, b, f); });
}

Result<RecollidaFeta> DesaLinies(Connexio& c, const std::function<Result<int>()>& totes,
                                 const std::function<Result<RecollidaFeta>()>& unaAUna)
{
    {
        Transaccio punt(c);
        if (punt.ok())
            if (const Result<int> desades = totes(); desades && punt.confirma())
                return RecollidaFeta{desades.value(), {}};
    } // whatever the batch wrote is rolled back
    return unaAUna();
}
