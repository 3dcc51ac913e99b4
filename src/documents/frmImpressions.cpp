#include "documents/frmImpressions.h"

#include "foundation/Documents.h"
#include "foundation/DocumentsDialegs.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

#include <QToolButton>

namespace {

// The options from top to bottom: the claim and reserve letters side by
// side, the supplements after the endorsement.
QList<FinestraImpressions::Opcio> opcionsContracte(const TipusDocuments& tipus)
{
    QList<FinestraImpressions::Opcio> opcions;
    for (const int i : {0, 1, 2, 3, 4, 8, 5, 7, 6, 9})
        opcions.append({i, QString::fromUtf8(tipus[size_t(i)].titol)});
    return opcions;
}

} // namespace

frmImpressions::frmImpressions(Sessio& sessio, QWidget* parent, const TipusDocuments& tipus)
    : FinestraImpressions(sessio, parent, "frmImpressions", opcionsContracte(tipus), "Imprimir")
    , tipus_(tipus)
{
    const bool pot = sessio.potEscriure(Area::Gestio);
    for (const int i : {0, 1, 2})
        boto(i)->setEnabled(pot);
}

ContracteDocuments frmImpressions::contracte() const
{
    return {CodiContracte, CodiAny};
}

// Whatever the generator made or refused, the run ends with "Proceso
// finalizado"; a kind makes one document at a time.
void frmImpressions::crea()
{
    DocumentsFets fets;
    if (const TipusDocumentContracte& tipus = tipus_[size_t(opcioTriada())]; tipus.genera) {
        PunterOcupat ocupat;
        fets = GeneraDocumentsContracte(tipus, sessio(), contracte());
    }
    MostraDocumentsFets(sessio(), fets, {.capFallits = UnDocumentNoGenerat});
}

void frmImpressions::obreDocuments(bool imprimir)
{
    if (imprimir && !potImprimir()) return;
    const QStringList documents = DocumentsContracte(ConfiguracioDocuments(sessio()), contracte(),
                                                     tipus_[size_t(opcioTriada())]);
    if (documents.isEmpty()) {
        sessio().dialegs.informa("No existe el documento");
        return;
    }
    obreOImprimeix(documents, imprimir);
}
