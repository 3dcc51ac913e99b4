#include "bordereaux/CanviLinies.h"

#include "bordereaux/RecollidaLinies.h"
#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"

#include <QRegularExpression>

namespace {

constexpr RebutEditable Rebuts[] = {
    {16, "Nuevo Importe Bordereau", "ImportBorder", "IBPendent", "IBDiferencia"},
    {20, "Nueva comisión de la cedente", "RetencioCedent", "RCPendent", "RCDiferencia"},
    {32, "Nueva comisión a la reaseguradora", "RetencioReasseguradora", "RRPendent",
     "RRDiferencia"},
};

Import importDe(const RowSet& rs, const char* camp)
{
    return Import::deValor(rs.valor(camp)).value_or(Import());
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

Result<> CanviaLinia(Sessio& s, const QVariant& idBorder, const QVariant& idMED,
                     const std::function<void(RowSet&)>& canvia)
{
    RowSet linia(s.connexio(), "SELECT * FROM BordersMoviments WHERE idBorder = ? AND idMED = ?",
                 {idBorder, idMED});
    if (!linia.obre()) return linia.failure();
    if (!linia.teFila()) return Failure(RowSet::errorConflicte());
    canvia(linia);
    return GravaAmbHistoric(s, linia, "BordersMoviments", true);
}

Result<QList<LiniaFallida>> VerificaLinies(Sessio& s, const QVariant& idBorder,
                                           const QVariantList& idMEDs)
{
    Connexio& c = s.connexio();
    Transaccio tx(c);
    if (!tx.ok()) return c.lastFailure();
    QList<LiniaFallida> fallides;
    for (const QVariant& idMED : idMEDs) {
        const Result<> desada = SotaPunt(c, [&] {
            return CanviaLinia(s, idBorder, idMED, [](RowSet& l) { l.setValor("Verificat", 1); });
        });
        if (!desada) fallides.append({idMED, desada.failure()});
    }
    if (!tx.confirma()) return c.lastFailure();
    return fallides;
}

const RebutEditable* RebutDeColumna(int columna)
{
    for (const RebutEditable& r : Rebuts)
        if (r.columna == columna) return &r;
    return nullptr;
}

std::optional<Import> LlegeixResposta(const QString& resposta)
{
    static const QRegularExpression numero(QStringLiteral("^[+-]?[0-9.,]*"));
    const QString inici = numero.match(resposta.trimmed()).captured();
    if (!inici.contains(QRegularExpression(QStringLiteral("[0-9]")))) return std::nullopt;
    return Import::llegeix(inici);
}

Result<> CanviaRebut(Sessio& s, const QVariant& idBorder, const QVariant& idMED,
                     const RebutEditable& rebut, Import valor)
{
    return CanviaLinia(s, idBorder, idMED, [&rebut, valor](RowSet& l) {
        l.setValor(rebut.camp, valor.variant());
        l.setValor(rebut.diferencia, (valor - importDe(l, rebut.pendent)).variant());
    });
}

Result<> EsborraLinies(Connexio& c, const QVariant& idBorder, const QVariantList& idMEDs)
{
    Transaccio tx(c);
    if (!tx.ok()) return c.lastFailure();
    for (const QVariant& idMED : idMEDs)
        if (!c.executaOk("DELETE FROM BordersMoviments WHERE idBorder = ? AND idMED = ?",
                         {idBorder, idMED}))
            return c.lastFailure();
    if (!tx.confirma()) return c.lastFailure();
    return {};
}
