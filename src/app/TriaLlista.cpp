/*
 * Runs a list's query, shows its rows in a window and returns the values of the row chosen there.
 */
#include "TriaLlista.h"

#include "app/frmLlista.h"
#include "db/RowSet.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

std::optional<QVariantList> TriaDeLlista(Sessio& s, const CercaLlista& cerca, QWidget* parent)
{
    return TriaDeLlista(s, cerca, {}, parent);
}

std::optional<QVariantList> TriaDeLlista(Sessio& s, const CercaLlista& cerca,
                                         const QVariantList& valors, QWidget* parent)
{
    RowSet files(s.connexio(), cerca.files, valors);
    if (!files.obre()) {
        // The error is shown here, since the caller gets the same nullopt as for no choice.
        s.dialegs.error(files.error());
        return std::nullopt;
    }
    frmLlista::mostra(s, cerca.nomLlista, &files, {cerca.clau}, cerca.filtre, valors, parent);
    // The window worked on this same RowSet, so its current row is the choice.
    if (!files.teFila()) return std::nullopt;
    QVariantList triada;
    for (int i = 0; i < files.nombreCamps(); ++i)
        triada << files.valor(i);
    return triada;
}
