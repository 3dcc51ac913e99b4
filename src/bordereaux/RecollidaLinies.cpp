#include "bordereaux/RecollidaLinies.h"

#include "bordereaux/CanviLinies.h"
#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/Import.h"
#include "db/RowSet.h"
#include "foundation/FiltreSeleccio.h"
#include "foundation/Historic.h"
#include "foundation/Registres.h"
#include "platform/Regional.h"

#include <QSet>
#include <QSqlQuery>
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

// Each amount's fields on a line: original, expected, received, difference.
struct CampsLinia {
    const char *original, *pendent, *rebut, *diferencia;
};
constexpr CampsLinia CampsImports[NombreImports] = {
    {"IBOriginal", "IBPendent", "ImportBorder", "IBDiferencia"},
    {"RCOriginal", "RCPendent", "RetencioCedent", "RCDiferencia"},
    {"RROriginal", "RRPendent", "RetencioReasseguradora", "RRDiferencia"},
};

Import import(const QSqlQuery& q, int i)
{
    return Import::deValor(q.value(i)).value_or(Import());
}

Result<std::vector<Candidat>> llegeixCandidats(Connexio& c, const BorderRecollida& b,
                                               const FiltreSeleccio& f)
{
    const Sentencia s = ConsultaCandidats(c.dialecte(), b, f);
    QSqlQuery q = c.executa(s.sql, s.valors);
    if (!q.isActive()) return c.lastFailure();
    std::vector<Candidat> out;
    while (q.next()) {
        Candidat k;
        k.idMED = q.value("idMED");
        k.signe = SigneLinia(b.TipusBorder, q.value("CanviSigne"));
        k.total = import(q, q.record().indexOf("ImportTotal"));
        const int primer = q.record().indexOf("ImportMov");
        for (int i = 0; i < NombreImports; ++i) {
            k.imports[i] = import(q, primer + i);
            k.posats[i] = import(q, primer + NombreImports + i);
        }
        out.push_back(k);
    }
    return out;
}

Result<QSet<qint64>> liniesExistents(Connexio& c, const QVariant& idBorder)
{
    QSqlQuery q = c.executa("SELECT idMED FROM BordersMoviments WHERE idBorder = ?", {idBorder});
    if (!q.isActive()) return c.lastFailure();
    QSet<qint64> out;
    while (q.next())
        out.insert(q.value(0).toLongLong());
    return out;
}

void escriuLinia(RowSet& rs, const QVariant& idBorder, const Candidat& k)
{
    const auto signat = [&k](Import i) { return (k.signe < 0 ? -i : i).variant(); };
    rs.setValor("idBorder", idBorder);
    rs.setValor("idMED", k.idMED);
    for (int i = 0; i < NombreImports; ++i) {
        const Import pendent = k.imports[i] - k.posats[i];
        rs.setValor(CampsImports[i].original, signat(k.imports[i]));
        rs.setValor(CampsImports[i].pendent, signat(pendent));
        rs.setValor(CampsImports[i].rebut, signat(pendent));
        rs.setValor(CampsImports[i].diferencia, Import().variant());
    }
    rs.setValor("Verificat", 0);
    rs.setValor("ImportTotal", signat(k.total));
}

// Saves one line under a savepoint of its own: a refused line is undone alone
// and the transaction around stays usable on both engines.
Result<> desaLinia(Sessio& s, RowSet& rs, const QVariant& idBorder, const Candidat& k)
{
    return SotaPunt(rs.connexio(), [&]() -> Result<> {
        if (!AfegeixRegistre(rs, s.dialegs))
            return Failure(QStringLiteral("No se ha podido añadir la línea"));
        escriuLinia(rs, idBorder, k);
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
    if (!b.CodiDovrel.trimmed().isEmpty()) s.afegeix(" AND MEC.CodiDovrel = ?", {b.CodiDovrel});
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

bool ExisteixContracte(Connexio& c, const QString& codi)
{
    QSqlQuery q = c.executa("SELECT Codi FROM CapcaComu WHERE Codi = ?", {codi});
    return q.next();
}

int SigneLinia(const QString& tipusBorder, const QVariant& canviSigne)
{
    const int base = tipusBorder == QLatin1String("P") ? 1 : -1;
    return ValorLogic(canviSigne) ? -base : base;
}

Result<RecollidaFeta> RecullLinies(Sessio& s, const BorderRecollida& b, const FiltreSeleccio& f)
{
    Connexio& c = s.connexio();
    Result<std::vector<Candidat>> candidats = llegeixCandidats(c, b, f);
    if (!candidats) return candidats.failure();
    Result<QSet<qint64>> existents = liniesExistents(c, b.idBorder);
    if (!existents) return existents.failure();

    // Never stands on a row: it only adds the new lines.
    RowSet linies(c, "SELECT * FROM BordersMoviments WHERE idBorder = ? AND 1 = 0", {b.idBorder});
    if (!linies.obre()) return linies.failure();
    Transaccio tx(c);
    if (!tx.ok()) return c.lastFailure();
    RecollidaFeta feta;
    for (const Candidat& k : candidats.value()) {
        if (existents.value().contains(k.idMED.toLongLong())) continue;
        if (Result<> desada = desaLinia(s, linies, b.idBorder, k); !desada)
            feta.fallides.append({k.idMED, desada.failure()});
        else
            ++feta.desades;
    }
    if (!tx.confirma()) return c.lastFailure();
    return feta;
}
