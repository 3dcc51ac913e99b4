// The negotiation window's passage to the portfolio.
#include "frmNegociacioUna.h"

#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "negotiations/FitxaNegociacio.h"
#include "negotiations/PasPortafoli.h"
#include "platform/Dialegs.h"

#include <QLineEdit>

// The record is saved by the window's own save before the year is asked for.
// The window shows the state the passage left at once: the withdrawal
// takes the passage's place.
void frmNegociacioUna::passaAPortafoli()
{
    RowSet& n = fitxa_->capcalera();
    if (!n.teFila() || !potEscriure()) return;
    Dialegs& d = sessio().dialegs;
    const RespostesPortafoli respostes{d.asks(),
                                       [&d](const QString& text, const QString& proposta) {
                                           return d.entrada(text, {}, proposta);
                                       },
                                       [this] { return grava(); }};
    const Result<std::optional<PortafoliFet>> fet = PassaAPortafoli(
        sessio(), {n, fitxa_->colocacio(), fitxa_->fitxers(), ui_.txtFields[5]->text()}, respostes);
    if (!fet) return d.mostra(fet.failure());
    if (!*fet) return;
    mostraEstat();
    d.mostra((*fet)->avisos);
    d.informa(MissatgeContractesFets((*fet)->codis));
}
