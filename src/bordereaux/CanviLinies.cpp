#include "bordereaux/CanviLinies.h"

#include "bordereaux/RecollidaLinies.h"
#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"

#include <QRegularExpression>

namespace {

Import importDe(const RowSet& rs, const char* camp)
{
    return Import::deValor(rs.valor(camp)).value_or(Import());
}

// "CodiBanc = ? AND NumApunt = ? AND idMED = ?": the names are the program's
// own, the values bound in the same order.
QString condicioLinia(const TaulaLinies& t)
{
    QStringList parts;
    for (const QString& camp : t.clau)
        parts << camp + " = ?";
    parts << QStringLiteral("idMED = ?");
    return parts.join(QStringLiteral(" AND "));
}

QVariantList valorsLinia(const LiniesCapcalera& l, const QVariant& idMED)
{
    return QVariantList(l.clau) << idMED;
}

} // namespace

Result<> SotaPunt(Connexio& c, const std::function<Result<>()>& feina)
{
    Transaccio punt(c);
    if (!punt.ok()) return c.lastFailure();
    if (Result<> r = feina(); !r) return r;
    if (!punt.confirma()) return c.lastFailure();
    return {};
}

Failure DescartaEdicio(RowSet& rs)
{
    const Failure why = rs.failure();
    rs.cancelBatch();
    return why;
}

const RebutEditable* TaulaLinies::rebut(int columna) const
{
    for (const RebutEditable& r : rebuts)
        if (r.columna == columna) return &r;
    return nullptr;
}

const TaxaEditable* TaulaLinies::taxa(int columna) const
{
    for (const TaxaEditable& t : taxes)
        if (t.columna == columna) return &t;
    return nullptr;
}

const TaulaLinies& TaulaBorders()
{
    static const TaulaLinies t{
        "BordersMoviments",
        {"idBorder"},
        {{16, "Nuevo Importe Bordereau", "ImportBorder", "IBPendent", "IBDiferencia"},
         {20, "Nueva comisión de la cedente", "RetencioCedent", "RCPendent", "RCDiferencia"},
         {32, "Nueva comisión a la reaseguradora", "RetencioReasseguradora", "RRPendent",
          "RRDiferencia"}}};
    return t;
}

Result<> CanviaLinia(Sessio& s, const LiniesCapcalera& linies, const QVariant& idMED,
                     const std::function<Result<>(RowSet&)>& canvia)
{
    const TaulaLinies& t = *linies.taula;
    RowSet linia(s.connexio(), "SELECT * FROM " + t.taula + " WHERE " + condicioLinia(t),
                 valorsLinia(linies, idMED));
    if (!linia.obre()) return linia.failure();
    if (!linia.teFila()) return Failure(RowSet::errorConflicte());
    if (Result<> canviada = canvia(linia); !canviada) return canviada;
    return GravaAmbHistoric(s, linia, t.taula, true);
}

Result<QList<LiniaFallida>> VerificaLinies(Sessio& s, const LiniesCapcalera& linies,
                                           const QVariantList& idMEDs)
{
    Connexio& c = s.connexio();
    Transaccio tx(c);
    if (!tx.ok()) return c.lastFailure();
    QList<LiniaFallida> fallides;
    for (const QVariant& idMED : idMEDs) {
        const Result<> desada = SotaPunt(c, [&] {
            return CanviaLinia(s, linies, idMED,
                               [](RowSet& l) { return l.setValors({{"Verificat", 1}}); });
        });
        if (!desada) fallides.append({idMED, desada.failure()});
    }
    if (!tx.confirma()) return c.lastFailure();
    return fallides;
}

std::optional<Import> LlegeixResposta(const QString& resposta)
{
    // The number ends at a point after the decimal comma: "12,345.67" reads 12,345.
    static const QRegularExpression numero(QStringLiteral("^[+-]?[0-9.]*(,[0-9]*)?"));
    const QString inici = numero.match(resposta.trimmed()).captured();
    if (!inici.contains(QRegularExpression(QStringLiteral("[0-9]")))) return std::nullopt;
    return Import::llegeix(inici);
}

std::optional<Import> RespostaPresa(const QString& resposta)
{
    if (resposta == QLatin1String("0")) return Import();
    const std::optional<Import> valor = LlegeixResposta(resposta);
    if (!valor || valor->esZero()) return std::nullopt;
    return valor;
}

Result<> CanviaTaxa(Sessio& s, const LiniesCapcalera& linies, const QVariant& idMED,
                    const TaxaEditable& taxa, double valor)
{
    return CanviaLinia(s, linies, idMED, [&taxa, valor](RowSet& l) {
        const Import import = importDe(l, taxa.base).perPercentatge(valor, Arrodoniment::Centim);
        return l.setValors({{taxa.camp, valor}, {taxa.import, import.variant()}});
    });
}

Result<> CanviaRebut(Sessio& s, const LiniesCapcalera& linies, const QVariant& idMED,
                     const RebutEditable& rebut, Import valor)
{
    return CanviaLinia(s, linies, idMED, [&rebut, valor](RowSet& l) {
        const Import diferencia = valor - importDe(l, rebut.pendent);
        return l.setValors({{rebut.camp, valor.variant()}, {rebut.diferencia, diferencia.variant()}});
    });
}

Result<> EsborraLinies(Connexio& c, const LiniesCapcalera& linies, const QVariantList& idMEDs)
{
    const TaulaLinies& t = *linies.taula;
    const QString esborra = "DELETE FROM " + t.taula + " WHERE " + condicioLinia(t);
    Transaccio tx(c);
    if (!tx.ok()) return c.lastFailure();
    for (const QVariant& idMED : idMEDs)
        if (!c.executaOk(esborra, valorsLinia(linies, idMED))) return c.lastFailure();
    if (!tx.confirma()) return c.lastFailure();
    return {};
}
