/*
 * Feeds the sub-agent settlement window: llegeix hands the base class the query of the headers,
 * and consultaLinies gives it the query of the current header's lines. Both line methods start
 * from the current header row, so what they return depends on where that row set stands when they
 * are called.
 */
#include "settlements/LiquidacioSubAgentFitxa.h"

#include "db/Connexio.h"
#include "db/RowSet.h"
#include "settlements/CapcaLiquidacioSubAgent.h"
#include "settlements/LiniesSubAgent.h"
#include "settlements/RecollidaSubAgent.h"

FitxaLiquidacionsSubAgents::FitxaLiquidacionsSubAgents(Connexio& c, QObject* parent)
    : FitxaCapcalera(c, "datCapcaRS", "datDetallRS", parent)
    , c_(c)
{
}

Result<> FitxaLiquidacionsSubAgents::llegeix(bool modificables)
{
    return FitxaCapcalera::llegeix(ConsultaLiquidacionsSubAgents(modificables));
}

// Every line of a settlement carries its sub-agent.
LiniesCapcalera FitxaLiquidacionsSubAgents::liniesCapcalera() const
{
    const RowSet& rs = capcaleres();
    // With no header there is no key to give, so the lines are built on empty values instead of
    // reading a row that is not there.
    if (!rs.teFila()) return LiniesSubAgent({}, {}, {});
    const LiquidacioSubAgentRecollida l = LiquidacioSubAgentDeCapcalera(rs);
    return LiniesSubAgent(l.CodiBanc, l.NumApunt, l.CodiSubAgent);
}

// A settlement being added has no lines yet; the lines come in one order only.
Sentencia FitxaLiquidacionsSubAgents::consultaLinies(int) const
{
    const RowSet& rs = capcaleres();
    // A statement is returned even here, on the key 0, 0, because the caller expects a query in
    // every case.
    if (!rs.teFila() || rs.mode() == RowSet::Mode::Afegint)
        return ConsultaDetallSubAgent(c_.dialecte(), 0, 0);
    return ConsultaDetallSubAgent(c_.dialecte(), rs.valor("CodiBanc").toLongLong(),
                                  rs.valor("NumApunt").toLongLong());
}
