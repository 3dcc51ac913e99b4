/*
 * Reads order and premium values into numbers and queries the database for a contract's claims,
 * deductible and movement count. PrimaOrdre passes its inputs through PrimaDe and OrdreDe before
 * it multiplies. The query functions share one helper that folds a missing row into a Null value.
 * A failure is handed up through Result, so the caller gets the first one met.
 */
#include "PestanyesContracte.h"

#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "foundation/Numeros.h"
#include "platform/Regional.h"


namespace {

// The first column of the first row (Null when there is none), or the failure.
Result<QVariant> primer(Connexio& c, const QString& sql, const QVariantList& valors)
{
    const Result<std::optional<QVariant>> v = c.cerca(sql, valors);
    if (!v) return v.failure();
    return v->value_or(QVariant());
}

} // namespace

double OrdreDe(const QVariant& ordre)
{
    if (ordre.typeId() == QMetaType::QString) return LlegeixNumero(ordre.toString()).value_or(0);
    return ordre.isNull() ? 0 : ordre.toDouble();
}

Result<Import> PrimaDe(const QVariant& prima)
{
    // A Null of string type takes the text path too, where it trims to empty and gives 0.
    if (prima.typeId() != QMetaType::QString) return LlegeixImport(prima);
    const QString text = prima.toString().trimmed();
    if (text.isEmpty()) return Import();
    if (const std::optional<Import> i = Import::llegeix(text)) return *i;
    return NumeroRefusat(text);
}

Result<Import> PrimaOrdre(const QVariant& prima, const QVariant& ordre)
{
    const Result<Import> p = PrimaDe(prima);
    if (!p) return p;
    // A premium of 1234.50 at order 40 gives 493.80.
    return CalculaImport([&] { return p->perPercentatge(OrdreDe(ordre), Arrodoniment::Centim); });
}

Result<SinistresStopLoss> LlegeixSinistresStopLoss(Connexio& c, const QString& codi,
                                                   const QDate& inici, const QDate& fi)
{
    const Dialecte& d = c.dialecte();
    const Result<QVariant> total =
        primer(c,
               "SELECT " + d.SumaImports("Import") +
                   " AS Total FROM HistoricSiniestralitat"
                   " WHERE CodiContracte = ? AND Data >= ? AND Data <= ?",
               {codi, inici, fi});
    if (!total) return total.failure();
    const QString base = d.CondicioSQL("BasePrimaFinal<>0", "BasePrimaFinal", "BasePrimaInicial");
    // With a percentage of 5 and a base of 200000 the deductible is 10000; the fixed amount is
    // used when TipusFranquiciaCSL is 0.
    const QString franquicia =
        d.CondicioSQL("TipusFranquiciaCSL=0", "ImportFranquiciaCSL",
                      d.ArrodoneixImport("PercentatgeFranquiciaCSL*(" + base + ")/100"));
    const Result<QVariant> maxim =
        primer(c, "SELECT " + franquicia + " AS Maxim FROM CapcaComu WHERE Codi = ?", {codi});
    if (!maxim) return maxim.failure();
    const Result<Import> sinistres = LlegeixImport(total.value());
    if (!sinistres) return sinistres.failure();
    // A Null maximum, also what a missing header row gives, becomes an empty deductible, which
    // arribaFranquicia counts as reached.
    return SinistresStopLoss{*sinistres, Import::deValor(maxim.value())};
}

Result<qint64> NombreMoviments(Connexio& c, const QString& codi)
{
    const Result<QVariant> n =
        primer(c, "SELECT COUNT(*) FROM MovimentsEconomics WHERE Codi = ?", {codi});
    if (!n) return n.failure();
    // COUNT(*) yields a row even when nothing matches, so a code without movements gives 0.
    return n.value().toLongLong();
}
