#include "TriaLlista.h"

#include "app/frmLlista.h"
#include "db/RowSet.h"
#include "foundation/Sessio.h"

std::optional<QVariantList> TriaDeLlista(Sessio& s, const CercaLlista& cerca, QWidget* parent)
{
    RowSet files(s.connexio(), cerca.files);
    if (!files.obre()) {
        s.dialegs.error(files.error());
        return std::nullopt;
    }
    frmLlista::mostra(s, cerca.nomLlista, &files, {cerca.clau}, cerca.filtre, {}, parent);
    if (!files.teFila()) return std::nullopt;
    QVariantList valors;
    for (int i = 0; i < files.nombreCamps(); ++i)
        valors << files.valor(i);
    return valors;
}
