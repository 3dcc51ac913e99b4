/*
 * Supplies the base class with the bordereau queries: the headers come from the chosen view, the
 * lines from the current header's number.
 */
#include "BorderFitxa.h"

#include "bordereaux/LiniesBorder.h"
#include "db/Connexio.h"
#include "db/RowSet.h"

FitxaBorders::FitxaBorders(Connexio& c, QObject* parent)
    : FitxaCapcalera(c, "datBorderRS", "datMovisRS", parent)
    , c_(c)
{
}

Result<> FitxaBorders::llegeix(const VistaBorders& vista)
{
    return FitxaCapcalera::llegeix(ConsultaBorders(c_.dialecte(), vista));
}

qint64 FitxaBorders::idBorder() const
{
    const RowSet& rs = capcaleres();
    // Without a current row, the line query and line key are built for number 0.
    return rs.teFila() ? rs.valor("idBorder").toLongLong() : 0;
}

LiniesCapcalera FitxaBorders::liniesCapcalera() const
{
    return LiniesBorder(idBorder());
}

Sentencia FitxaBorders::consultaLinies(int ordre) const
{
    return ConsultaLinies(c_.dialecte(), idBorder(), ordre);
}
