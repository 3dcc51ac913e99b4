/*
 * Gathers the folders and services of the session that the refresh of files needs and hands them
 * to RefrescFitxers, which does the work.
 */
#include "ActualitzacioDialegs.h"

#include "app/Actualitzacio.h"
#include "foundation/Recursos.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"
#include "upgrade/CarpetaEspecial.h"
#include "upgrade/RefrescFitxers.h"

#include <QDir>
#include <QFontDatabase>

bool ActualitzaFitxers(Sessio& s)
{
    CarpetesRefresc carpetes{s.CamiDades,
                             QDir(s.CamiDades).filePath("DadesCorreu"),
                             CarpetaRecursos(s),
                             CarpetaEspecial(CSIDL_FONTS),
                             QDir(s.CamiPrograma).filePath(s.NomAplicacio),
                             s.NomAplicacio};
    // The log function holds the session by reference, which is enough because the refresher is a
    // temporary and is gone before this function returns.
    ServeisRefresc serveis{s.dialegs, s.llancador,
                           [&s](const QString& linia) { EscriuLogActualitzacio(s, linia); },
                           [](const QString& font) { QFontDatabase::addApplicationFont(font); }};
    RefrescFitxers(std::move(carpetes), std::move(serveis)).ActualitzaFitxers();
    return true;
}
