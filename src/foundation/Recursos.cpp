/*
 * Picks which copy of a program file to use, the installed one or one delivered under the data
 * folder, by presence and modification time.
 */
#include "Recursos.h"

#include "foundation/Sessio.h"

#include <QDir>
#include <QFileInfo>

QString CarpetaRecursos(const Sessio& s)
{
    return QDir(s.CamiDades).filePath("Recursos");
}

QString FitxerPrograma(const Sessio& s, const QString& carpetaInstallada, const QString& nom)
{
    const QFileInfo installat(QDir(carpetaInstallada).filePath(nom));
    const QFileInfo lliurat(QDir(CarpetaRecursos(s)).filePath(nom));
    // Without a data folder the resources path would be relative to the working directory, hence
    // the first test. Equal times keep the installed file, which is also the answer when neither
    // copy exists.
    const bool preferit =
        !s.CamiDades.isEmpty() && lliurat.isFile() &&
        (!installat.exists() || lliurat.lastModified() > installat.lastModified());
    return preferit ? lliurat.filePath() : installat.filePath();
}

QString CamiBuida(const Sessio& s)
{
    return FitxerPrograma(s, s.CamiPrograma, "Buida.db");
}
