/*
 * Builds the conditions that narrow the settlement lists to the search dialog's choices, and tells
 * whether a sub-agent code exists. Both public searches go through filtreCerca and differ only in
 * the company code and kind they pass. The conditions start with And, so the result has to follow
 * a Where clause.
 */
#include "settlements/CercaLiquidacions.h"

#include "bordereaux/RecollidaLinies.h"
#include "foundation/FiltreSeleccio.h"
#include "foundation/Numeros.h"
#include "settlements/CapcaLiquidacio.h"
#include "settlements/CapcaLiquidacioSubAgent.h"

namespace {

// The conditions both searches share, in their order: the company's kind,
// when one is given, right after the company.
Sentencia filtreCerca(const FiltreSeleccio& f, const QString& codiCompanyia,
                      const QString& tipusCia, bool modificables)
{
    Sentencia s;
    AfegeixData(s, f.FiltreDataInicial, " And MovimentsFinancers.DataApunt >= ?");
    AfegeixData(s, f.FiltreDataFinal, " And MovimentsFinancers.DataApunt <= ?");
    const auto afegeixCodi = [&s](const QString& codi, const char* condicio) {
        // A code of nothing but spaces counts as blank and adds no condition.
        if (!codi.trimmed().isEmpty()) s.afegeix(QString::fromLatin1(condicio), {codi});
    };
    afegeixCodi(f.FiltreCodiRam, " And CapcaComu.CodiRam = ?");
    afegeixCodi(f.FiltreCodiContracte, " And MovimentsEconomicsDesglos.Codi = ?");
    afegeixCodi(codiCompanyia, " And MovimentsFinancers.CodiCia = ?");
    // Text and value are added in the same call, which keeps each marker in step with its
    // parameter.
    if (!tipusCia.isEmpty()) s.afegeix(" And MovimentsFinancers.TipusCia = ?", {tipusCia});
    s.afegeix(FiltreLlistaLiquidacions(modificables));
    if (f.FiltreNumApunt != 0)
        s.afegeix(" And MovimentsFinancers.NumApunt = ?", {f.FiltreNumApunt});
    return s;
}

} // namespace

Sentencia FiltreCercaLiquidacions(const FiltreSeleccio& f, bool modificables)
{
    return filtreCerca(f, f.FiltreCodiCompanyia, f.FiltreTipusCia, modificables);
}

Sentencia FiltreCercaLiquidacionsSubAgents(const FiltreSeleccio& f, bool modificables)
{
    const std::optional<qint32> codi = CodiNumeric(f.FiltreCodiCompanyia);
    // A code that is no whole number is still searched as typed, so the condition is not silently
    // dropped.
    return filtreCerca(f, codi ? QString::number(*codi) : f.FiltreCodiCompanyia, {},
                       modificables);
}

Result<bool> ExisteixSubAgent(Connexio& c, const QString& codi)
{
    const Result<std::optional<SubAgentApunt>> subAgent = SubAgentDeCodi(c, codi);
    if (!subAgent) return subAgent.failure();
    return subAgent->has_value();
}
