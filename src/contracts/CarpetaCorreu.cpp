/*
 * Links a mail folder to a record and opens it through the session's launcher. Both steps on a row
 * go through ObreCarpetaOutlook, which opens a complete pair of path and kind or, lacking either
 * part, asks for a folder. Assigning starts it with an empty pair so that it asks; opening reads
 * the pair from the row and stops early if a part is empty, so no chooser appears.
 */
#include "CarpetaCorreu.h"

#include "db/RowSet.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

#include <QDir>

namespace {

const QString NoObert = QStringLiteral("No se puede abrir el programa Outlook");

bool obre(Sessio& s, const QString& carpeta, const QString& magatzem)
{
    if (magatzem != MagatzemCarpeta && magatzem != MagatzemUrl) {
        s.dialegs.missatge(NoObert + "\nLa carpeta se asignó en otro programa de correo y no "
                                     "se puede abrir en este equipo.",
                           Dialegs::Icona::Error);
        return false;
    }
    if (!s.llancador.obre(carpeta)) {
        s.dialegs.missatge(NoObert + "\nNo se puede abrir la carpeta " + carpeta,
                           Dialegs::Icona::Error);
        return false;
    }
    return true;
}

// An unlinked part is stored as Null rather than as empty text.
QVariant nullSiBuit(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

bool ObreCarpetaOutlook(Sessio& sessio, QString& carpeta, QString& magatzem, bool assigna)
{
    if (!carpeta.isEmpty() && !magatzem.isEmpty()) return obre(sessio, carpeta, magatzem);
    carpeta = sessio.dialegs.triaCarpeta("Carpeta de correo", QDir::homePath());
    magatzem = carpeta.isEmpty() ? QString() : MagatzemCarpeta;
    // Cancelling counts as success with both parts empty, which is how AssignaCarpetaCorreu clears
    // a link.
    return carpeta.isEmpty() || assigna || obre(sessio, carpeta, magatzem);
}

std::optional<bool> AssignaCarpetaCorreu(Sessio& sessio, RowSet& fila)
{
    QString carpeta, magatzem;
    if (!fila.teFila() || !ObreCarpetaOutlook(sessio, carpeta, magatzem, true)) return std::nullopt;
    if (!fila.setValor("CarpetaOutlook1", nullSiBuit(carpeta)) ||
        !fila.setValor("CarpetaOutlook2", nullSiBuit(magatzem))) {
        sessio.dialegs.missatge(fila.error(), Dialegs::Icona::Error);
        return std::nullopt;
    }
    // False here means that the link was cleared, unlike nullopt.
    return !carpeta.isEmpty();
}

void ObreCarpetaCorreu(Sessio& sessio, const RowSet& fila)
{
    if (!fila.teFila()) return;
    QString carpeta = fila.valor("CarpetaOutlook1").toString();
    QString magatzem = fila.valor("CarpetaOutlook2").toString();
    if (carpeta.isEmpty() || magatzem.isEmpty()) return;
    ObreCarpetaOutlook(sessio, carpeta, magatzem, false);
}
