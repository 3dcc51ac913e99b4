/*
 * Lists the folder's files and takes the first whose name matches the template's.
 */
#include "FasesActualitzacio.h"

#include <QDir>

QString PlantillaA(const QString& carpeta)
{
    const QDir dir(carpeta);
    for (const QString& nom : dir.entryList(QDir::Files))
        if (nom.compare("Buida.db", Qt::CaseInsensitive) == 0) return dir.filePath(nom);
    return {};
}
