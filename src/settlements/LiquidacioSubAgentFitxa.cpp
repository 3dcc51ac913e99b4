#include "settlements/LiquidacioSubAgentFitxa.h"

#include "db/Connexio.h"
#include "db/RowSet.h"
#include "settlements/CapcaLiquidacioSubAgent.h"
#include "settlements/LiniesSubAgent.h"

FitxaLiquidacionsSubAgents::FitxaLiquidacionsSubAgents(Connexio& c, QObject* parent)
    : FitxaCapcalera(c, "datCapcaRS", "datDetallRS", parent)
    , c_(c)
{
}

Result<> FitxaLiquidacionsSubAgents::llegeix(bool modificables)
{
    return FitxaCapcalera::llegeix(ConsultaLiquidacionsSubAgents(modificables));
}

// Every line of a settlement carries its sub-agent, stored as the number it is.
LiniesCapcalera FitxaLiquidacionsSubAgents::liniesCapcalera() const
{
    const RowSet& rs = capcaleres();
    if (!rs.teFila()) return LiniesSubAgent({}, {}, {});
    return LiniesSubAgent(rs.valorOriginal("CodiBanc"), rs.valorOriginal("NumApunt"),
                          rs.valorOriginal("CodiCia").toString().toInt());
}

// A settlement being added has no lines yet; the lines come in one order only.
Sentencia FitxaLiquidacionsSubAgents::consultaLinies(int) const
{
    const RowSet& rs = capcaleres();
    if (!rs.teFila() || rs.mode() == RowSet::Mode::Afegint)
        return ConsultaDetallSubAgent(c_.dialecte(), 0, 0);
    return ConsultaDetallSubAgent(c_.dialecte(), rs.valor("CodiBanc").toLongLong(),
                                  rs.valor("NumApunt").toLongLong());
}
