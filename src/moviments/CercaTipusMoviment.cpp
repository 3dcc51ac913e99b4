/*
 * Offers two windows for picking a movement type, a list and the code table. Each route shows its
 * own read error and then answers nullopt, so the caller cannot tell a failure from no choice.
 */
#include "CercaTipusMoviment.h"

#include "app/frmLlista.h"
#include "db/RowSet.h"
#include "foundation/Sessio.h"
#include "masters/frmTaulesAuxiliars.h"
#include "platform/Dialegs.h"

std::optional<TipusMoviment> TipusDeLlista(Sessio& s, QWidget* pare)
{
    RowSet tipus(s.connexio(), "SELECT * FROM TipusMovimentsEconomics");
    if (!tipus.obre()) {
        s.dialegs.error(tipus.error());
        return std::nullopt;
    }
    frmLlista::mostra(s, "Moviments", &tipus, {"CodiTipus"}, {}, {}, pare);
    if (!tipus.teFila()) return std::nullopt;
    return TipusDeFila(tipus);
}

std::optional<TipusMoviment> TipusDeTaula(Sessio& s, QWidget* pare)
{
    const QString clausula = ObreTaulaAuxiliar(s, "Moviments", pare);
    const Result<std::optional<TipusMoviment>> tipus =
        PrimerTipusOnClausula(s.connexio(), clausula);
    // An empty inner optional passes through as nullopt without a message; a failure falls to the
    // lines below.
    if (tipus) return *tipus;
    s.dialegs.error(tipus.failure().message());
    return std::nullopt;
}
