/*
 * Reports a finished document run to the user through the session's dialogs, from its notices to
 * the closing summary.
 */
#include "DocumentsDialegs.h"

#include "foundation/Documents.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

void MostraDocumentsFets(Sessio& s, const DocumentsFets& fets, const TancamentDocuments& t)
{
    Dialegs& d = s.dialegs;
    d.mostra(fets.avisos);
    QStringList fallits;
    // A failure of the whole run has no file, so its reason stands without a leading colon.
    for (const DocumentFet& f : fets.fallits())
        fallits << (f.fitxer.isEmpty() ? f.motiu : f.fitxer + ": " + f.motiu);
    if (!fallits.isEmpty()) d.error(t.capFallits + fallits.join('\n'));
    const QStringList escrits = fets.escrits();
    if (t.obre)
        if (const Result<> oberts = ObreDocuments(s.llancador, escrits); !oberts)
            d.mostra(oberts.failure());
    if (escrits.isEmpty() && !t.tancaSenseDocuments) return;
    d.informaAmbDetall(t.final, ResumDocumentsEscrits(fets));
}
