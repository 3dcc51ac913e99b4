/*
 * Supplies the header and line statements of the company settlements to the base class, which does
 * the reading. The current header's row decides which entry's lines are asked for.
 */
#include "LiquidacioFitxa.h"

#include "db/Connexio.h"
#include "db/RowSet.h"
#include "settlements/CapcaLiquidacio.h"
#include "settlements/LiniesLiquidacio.h"

FitxaLiquidacions::FitxaLiquidacions(Connexio& c, QObject* parent)
    : FitxaCapcalera(c, "datCapcaRS", "datDetallRS", parent)
    , c_(c)
{
}

Result<> FitxaLiquidacions::llegeix(bool modificables)
{
    return FitxaCapcalera::llegeix(ConsultaLiquidacions(modificables));
}

LiniesCapcalera FitxaLiquidacions::liniesCapcalera() const
{
    // With no current row the key is made of null values. Otherwise it is taken from the original
    // values, not from those being edited.
    const RowSet& rs = capcaleres();
    if (!rs.teFila()) return LiniesApunt({}, {});
    return LiniesApunt(rs.valorOriginal("CodiBanc"), rs.valorOriginal("NumApunt"));
}

// An entry being added has no lines yet.
Sentencia FitxaLiquidacions::consultaLinies(int ordre) const
{
    const RowSet& rs = capcaleres();
    // The key (0, 0) stands for no entry, while the statement keeps its usual columns; "C" merely
    // settles which side's names the sort uses.
    if (!rs.teFila() || rs.mode() == RowSet::Mode::Afegint)
        return ConsultaDetall(c_.dialecte(), 0, 0, "C", ordre);
    return ConsultaDetall(c_.dialecte(), rs.valor("CodiBanc").toLongLong(),
                          rs.valor("NumApunt").toLongLong(), rs.valor("TipusCia").toString(),
                          ordre);
}
