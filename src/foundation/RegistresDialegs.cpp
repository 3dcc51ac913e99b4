/*
 * Turns the failures that the row steps hand back into message boxes and a plain true or false.
 * Each wrapper calls the form without dialogs, so the database work stays in one place.
 */
#include "Registres.h"

#include "db/RowSet.h"
#include "platform/Dialegs.h"

// A save's failure is shown as the database words it, without an icon.

bool GravaParametre(Connexio& c, Dialegs& d, const QString& nom, QString& valor)
{
    const Result<> desat = DesaParametre(c, nom, valor);
    if (!desat) d.missatge(desat.failure().message());
    return desat.ok();
}

bool AfegeixRegistre(RowSet& rs, Dialegs& d)
{
    return AfegeixRegistre(rs, d.asks());
}

bool GravaRegistre(RowSet& rs, Dialegs& d)
{
    const Result<> desat = GravaRegistre(rs);
    if (!desat) d.missatge(desat.failure().message());
    return desat.ok();
}

bool EsborraRegistre(RowSet& rs, Dialegs& d)
{
    const Result<> esborrat = EsborraRegistre(rs);
    if (!esborrat) d.missatge(MissatgeNoEsborrat(esborrat.failure().message()));
    return esborrat.ok();
}

bool EsborraAmbConfirmacio(RowSet& rs, Dialegs& d)
{
    // Declining gives false just as a failed delete does, but without a message.
    if (!d.respon(Question(PreguntaEsborrar, Question::Icon::Error, true, "ATENCIÓN"))) return false;
    if (!EsborraRegistre(rs, d)) return false;
    // The row is already deleted here, so a failed re-read is shown and the answer stays true.
    if (!rs.requery()) d.error(rs.error());
    return true;
}
