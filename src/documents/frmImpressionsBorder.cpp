/*
 * Lets the user choose one kind of document of a bordereau and then make, view or print it. obre
 * reads the bordereau into Border and runs the window; showEvent sets the options from it, and
 * crea and obreDocuments act on the option chosen. An option's number is its place in tipus_,
 * which ties the buttons to the table of kinds.
 */
#include "documents/frmImpressionsBorder.h"

#include "bordereaux/CapcaBorder.h"
#include "foundation/DocumentsDialegs.h"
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
    // The number kept with each option is its place in tipus, not its row on screen: the third row
    // is kind 7, and choosing it gives tipus_[7].
    for (const int i : {0, 1, 7, 2, 3, 4, 5, 6})
        opcions.append({i, QString::fromUtf8(tipus[size_t(i)].titol)});
    return opcions;
}

} // namespace

// The options are built from the argument because the base is constructed before tipus_ is set.
// Only a reference is kept, so the table must outlive the window.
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
    opcio(OpcioTipusBorder(Border.TipusBorder))->setChecked(true);
    const bool pot = sessio().potEscriure(Area::Gestio);
    boto(0)->setEnabled(pot);
    boto(1)->setEnabled(pot);
    FinestraImpressions::showEvent(e);
}

void frmImpressionsBorder::obre(const OberturaImpressioBorder& o)
{
    if (llegeix(o.idBorder)) exec();
}

bool frmImpressionsBorder::llegeix(qint64 idBorder)
{
    const Result<BorderActual> border = LlegeixBorderActual(sessio().connexio(), idBorder);
    if (!border) {
        sessio().dialegs.mostra(border.failure());
        return false;
    }
    // Border changes only after a good read: a failure leaves the previous bordereau in place.
    Border = *border;
    return true;
}

const TipusDocumentBorder& frmImpressionsBorder::tipusTriat() const
{
    return tipus_[size_t(opcioTriada())];
}

// The bordereau is read again as it is stored now. The documents not made
// are listed before "Proceso finalizado", which ends every run.
void frmImpressionsBorder::crea()
{
    const TipusDocumentBorder& tipus = tipusTriat();
    if (tipus.escriuDades && !ComprovaEscriure(sessio(), Area::Gestio)) return;
    DocumentsFets fets;
    if (TeGenerador(tipus)) {
        PunterOcupat ocupat;
        // The fresh copy stays local: Border keeps what llegeix read, and obreDocuments goes on
        // using that.
        const Result<BorderActual> border =
            LlegeixBorderActual(sessio().connexio(), Border.idBorder);
        fets = border ? GeneraDocumentsBorder(tipus, sessio(), *border, sessio().dialegs.asks())
                      : DocumentsFets::Fallida(border.failure());
    }
    MostraDocumentsFets(sessio(), fets);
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
    // The lambda ends the life of ocupat before a message or a document is opened.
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
