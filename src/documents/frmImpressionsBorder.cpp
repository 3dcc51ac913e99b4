#include "documents/frmImpressionsBorder.h"

#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "platform/Dialegs.h"

#include <QRadioButton>
#include <QToolButton>

namespace {

// The options from top to bottom: the three bordereaux, the accounts, the letter.
QList<FinestraImpressions::Opcio> opcionsBorder(const TipusDocumentsBorder& tipus)
{
    QList<FinestraImpressions::Opcio> opcions;
    for (const int i : {0, 1, 7, 2, 3, 4, 5, 6})
        opcions.append({i, QString::fromUtf8(tipus[size_t(i)].titol)});
    return opcions;
}

// "<file>: <reason>" of each document not made; empty when all were.
QStringList documentsFallits(const DocumentsGenerats& fets)
{
    QStringList fallits;
    for (const DocumentGenerat& d : fets)
        if (d.estat == DocumentGenerat::Estat::Fallit)
            fallits << (d.fitxer.isEmpty() ? d.motiu : d.fitxer + ": " + d.motiu);
    return fallits;
}

} // namespace

frmImpressionsBorder::frmImpressionsBorder(Sessio& sessio, QWidget* parent,
                                           const TipusDocumentsBorder& tipus)
    : FinestraImpressions(sessio, parent, "frmImpressionsBorder", opcionsBorder(tipus),
                          "Impresiones")
    , tipus_(tipus)
{
}

// The bordereau is given once the window is made: the options follow it here.
void frmImpressionsBorder::showEvent(QShowEvent* e)
{
    for (size_t i = 0; i < tipus_.size(); ++i)
        opcio(int(i))->setEnabled(Border.Finalitzat || !tipus_[i].nomesFinalitzat);
    opcio(OpcioTipusBorder(Border.TextTipusBorder))->setChecked(true);
    const bool pot = sessio().potEscriure(Area::Gestio);
    boto(0)->setEnabled(pot);
    boto(1)->setEnabled(pot);
    FinestraImpressions::showEvent(e);
}

void frmImpressionsBorder::obre(const BorderActual& border)
{
    Border = border;
    exec();
}

const TipusDocumentBorder& frmImpressionsBorder::tipusTriat() const
{
    return tipus_[size_t(opcioTriada())];
}

// The documents not made are listed before "Proceso finalizado", which ends
// every run.
void frmImpressionsBorder::crea()
{
    const TipusDocumentBorder& tipus = tipusTriat();
    if (tipus.escriuDades && !ComprovaEscriure(sessio(), Area::Gestio)) return;
    Dialegs& dialegs = sessio().dialegs;
    if (TeGenerador(tipus)) {
        Notices avisos;
        const DocumentsGenerats fets = [&] {
            PunterOcupat ocupat;
            return GeneraDocumentsBorder(tipus, sessio(), Border, dialegs.asks(), avisos);
        }();
        dialegs.mostra(avisos);
        if (const QStringList fallits = documentsFallits(fets); !fallits.isEmpty())
            dialegs.error("No se han podido generar estos documentos:\n" + fallits.join('\n'));
    }
    dialegs.informa("Proceso finalizado");
}

void frmImpressionsBorder::obreDocuments(bool imprimir)
{
    Dialegs& dialegs = sessio().dialegs;
    const TipusDocumentBorder& tipus = tipusTriat();
    if (!tipus.nom) {
        dialegs.error("Opción no válida");
        return;
    }
    if (imprimir && !potImprimir()) return;
    const Result<QStringList> documents = [&] {
        PunterOcupat ocupat;
        return DocumentsBorder(sessio(), Border, tipus);
    }();
    if (!documents)
        dialegs.mostra(documents.failure());
    else if (documents->isEmpty())
        dialegs.informa("No existe el documento");
    else
        obreOImprimeix(*documents, imprimir);
    dialegs.informa("Proceso finalizado");
}
