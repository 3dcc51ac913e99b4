/*
 * Turns the typed header of a sub-agent settlement into a saved row, and clears the settlement's
 * lines when asked. The box texts go through ComprovaLiquidacioSubAgent, which gives back typed
 * values with the names found in the tables; DesaLiquidacioSubAgent then hands those to the save
 * shared with other entries. Nothing is kept between calls.
 */
#include "settlements/CapcaLiquidacioSubAgent.h"

#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Numeros.h"
#include "platform/Regional.h"
#include "settlements/CapcaLiquidacio.h"

#include <QSqlQuery>

Sentencia ConsultaLiquidacionsSubAgents(bool modificables)
{
    // The filter text follows the Where condition directly, so it must be empty or begin with its
    // own And.
    return {"Select * from MovimentsFinancers Where TipusCia='S'" +
                FiltreLlistaLiquidacions(modificables),
            {}};
}

ValorsLiquidacioSubAgent NovaLiquidacioSubAgent(const QDate& avui)
{
    ValorsLiquidacioSubAgent v;
    v.DataApunt = avui;
    return v;
}

Result<std::optional<SubAgentApunt>> SubAgentDeCodi(Connexio& c, const QString& text)
{
    const std::optional<qint32> codi = CodiNumeric(text);
    if (!codi) return std::optional<SubAgentApunt>();
    const Result<std::optional<QVariant>> nom =
        c.cerca("Select NomBreu From SubAgents Where CodiSubAgent = ?", {*codi});
    // A failed query is a failure, while a query without a row is an empty optional, which the
    // checks report as a wrong code.
    if (!nom) return nom.failure();
    if (!*nom) return std::optional<SubAgentApunt>();
    return std::optional<SubAgentApunt>(SubAgentApunt{*codi, (*nom)->toString()});
}

Result<ValorsLiquidacioSubAgent> ComprovaLiquidacioSubAgent(Connexio& c,
                                                            const EntradaLiquidacioSubAgent& e)
{
    ValorsLiquidacioSubAgent v;
    Refusals errors;
    const Result<std::optional<BancApunt>> banc = BancDeCodi(c, e.CodiBanc);
    // A failed read returns at once and drops the messages gathered so far. A wrong value only
    // adds its message: account "abc" with an invalid date gives two, the account's first.
    if (!banc) return banc.failure();
    if (*banc) {
        v.CodiBanc = (*banc)->codi;
        v.NomBanc = (*banc)->nom;
    } else {
        errors.add(MissatgeBancIncorrecte, "CodiBanc");
    }
    if (const std::optional<Import> total = LlegeixReal(e.ImportApunt))
        v.ImportApunt = *total;
    else
        errors.add(ErrorsReals[0], CampsReals[0]);
    const Result<std::optional<SubAgentApunt>> subAgent = SubAgentDeCodi(c, e.CodiCia);
    if (!subAgent) return subAgent.failure();
    if (*subAgent) {
        v.CodiSubAgent = (*subAgent)->codi;
        v.NomCia = (*subAgent)->nomBreu;
    } else {
        errors.add("Código de subagente incorrecto", "CodiCia");
    }
    v.DataApunt = LlegeixData(e.DataApunt);
    if (!v.DataApunt.isValid()) errors.add("Fecha de apunte incorrecta", "DataApunt");
    if (!errors.isEmpty()) return errors.failure();
    return v;
}

Result<> DesaLiquidacioSubAgent(Sessio& s, RowSet& rs, const ValorsLiquidacioSubAgent& v)
{
    // The account goes in twice: as the argument that decides the numbering and as a column of the
    // row.
    return DesaApunt(s, rs, v.CodiBanc,
                     {{"DataApunt", v.DataApunt},
                      {"TipusCia", TipusSubAgent},
                      {"CodiBanc", v.CodiBanc},
                      {"NomBanc", v.NomBanc},
                      {"ImportApunt", v.ImportApunt.variant()},
                      {"CodiCia", QString::number(v.CodiSubAgent)},
                      {"NomCia", v.NomCia}});
}

Result<> EsborraLiniesLiquidacioSubAgent(Connexio& c, const QVariant& codiBanc,
                                         const QVariant& numApunt)
{
    // Both keys are needed: numbers repeat from one account to another.
    return c.escriu("Delete From MovimentsFinancersDetallSubAgent Where CodiBanc = ? And NumApunt = ?",
                    {codiBanc, numApunt});
}
