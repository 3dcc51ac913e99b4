/*
 * Draws the next clause number from the stored maximum and hands a clause's annex file to the
 * desktop once the path proves to be a file.
 */
#include "Clausules.h"

#include "platform/Llancador.h"

#include <QDir>
#include <QFileInfo>

Result<qint64> SeguentCodiClausula(Connexio& c)
{
    return SeguentNumero(c, "SELECT Max(CodiClausula) FROM Clausules");
}

const QList<Referencia>& ReferenciesClausula()
{
    static const QList<Referencia> refs{{"ClausulesComu", "CodiClausula"}};
    return refs;
}

QString CarpetaAnnex(const QString& cami)
{
    return cami.trimmed().isEmpty() ? QDir::homePath() : cami;
}

bool ObreAnnex(Llancador& llancador, const QString& cami)
{
    // Blank paths, folders and missing files stop here, before the launcher.
    const QString fitxer = cami.trimmed();
    if (fitxer.isEmpty() || !QFileInfo(fitxer).isFile()) return false;
    llancador.obre(fitxer);
    return true;
}
