/*
 * Builds the common print window and does its opening and printing, while derived windows supply
 * the two steps that depend on the documents. A click on a button calls crea() or obreDocuments(),
 * which the derived class implements; it can read the chosen kind from opcioTriada() and hand its
 * paths to obreOImprimeix(). That function takes the printer from the combo box as it is, so
 * potImprimir() has to be asked before printing.
 */
#include "documents/FinestraImpressions.h"

#include "app/ControlsEditor.h"
#include "documents/DocumentsBorder.h"
#include "foundation/Documents.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

FinestraImpressions::FinestraImpressions(Sessio& sessio, QWidget* parent, const QString& nom,
                                         const QList<Opcio>& opcions,
                                         const QString& consellImprimir)
    : QDialog(parent)
    , sessio_(sessio)
{
    setObjectName(nom);
    setWindowTitle("Impresiones");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* tipus = new QVBoxLayout;
    // The two lists grow together: a button and its design index share a position, which opcio()
    // and opcioTriada() rely on.
    for (const Opcio& o : opcions) {
        auto* opcio = ControlAnomenat<QRadioButton>(this, QString("optFields_%1").arg(o.index));
        opcio->setText(o.titol);
        tipus->addWidget(opcio, 0, Qt::AlignLeft);
        opcions_ << opcio;
        indexos_ << o.index;
    }
    // The options must include one with index 0, since opcio() gives null for an index that is not
    // in the list.
    this->opcio(0)->setChecked(true);
    cmbImpresora_ = ControlAnomenat<QComboBox>(this, "cmbImpresora");
    auto* impressora = new QVBoxLayout;
    impressora->addWidget(cmbImpresora_);

    // Kept in a variable because constData() points into it and must stay valid during the call
    // below.
    const QByteArray consell = consellImprimir.toUtf8();
    // The position in the list is the number in the button's name, which boto() looks up; the
    // order on screen is set apart, further down.
    botons_ = {BotoEditor(this, "cmbImprimir_0", "Visualizar en pantalla",
                          QStyle::SP_FileDialogContentsView),
               BotoEditor(this, "cmbImprimir_1", consell.constData(),
                          QStyle::SP_FileDialogDetailedView),
               BotoEditor(this, "cmbImprimir_2", "Crear el documento", QStyle::SP_FileIcon)};
    QToolButton* sortir =
        BotoEditor(this, "cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton);
    // The lambdas call the pure virtual functions only on a click, when the derived window is
    // fully built; the constructor itself must not call them.
    connect(boto(2), &QToolButton::clicked, this, [this] { crea(); });
    connect(boto(0), &QToolButton::clicked, this, [this] { obreDocuments(false); });
    connect(boto(1), &QToolButton::clicked, this, [this] { obreDocuments(true); });
    connect(sortir, &QToolButton::clicked, this, &QDialog::accept);

    auto* botons = new QVBoxLayout;
    for (QToolButton* b : {boto(2), boto(0), boto(1), sortir})
        botons->addWidget(b);
    botons->addStretch();
    auto* esquerra = new QVBoxLayout;
    esquerra->addWidget(Marc(this, "Tipo", tipus));
    esquerra->addWidget(Marc(this, "Imprimir en", impressora));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(esquerra);
    layout->addLayout(botons);
    // The tab order follows the layout: options, printer, create, view, print, close.
    QList<QWidget*> ordre(opcions_.cbegin(), opcions_.cend());
    ordre << cmbImpresora_ << boto(2) << boto(0) << boto(1) << sortir;
    for (qsizetype i = 1; i < ordre.size(); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);
    ompleImpressores();
}

QRadioButton* FinestraImpressions::opcio(int index) const
{
    // With design indexes 0, 2 and 5, opcio(2) finds position 1 and returns the second button. An
    // unknown index gives position -1, and so null.
    return opcions_.value(indexos_.indexOf(index));
}

int FinestraImpressions::opcioTriada() const
{
    for (qsizetype i = 0; i < opcions_.size(); ++i)
        if (opcions_[i]->isChecked()) return indexos_[i];
    // With nothing checked the first option's index stands in, or 0 when there are no options.
    return indexos_.value(0);
}

QToolButton* FinestraImpressions::boto(int index) const
{
    return botons_.value(index);
}

void FinestraImpressions::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    CentraFormulari(this);
    opcio(opcioTriada())->setFocus();
}

// A system without printers leaves the list empty; printing then says so.
void FinestraImpressions::ompleImpressores()
{
    cmbImpresora_->addItems(sessio_.impressores.noms());
    // Without a match findText gives -1, and the combo box keeps the selection it has.
    const int defecte = cmbImpresora_->findText(sessio_.impressores.perDefecte());
    if (defecte >= 0) cmbImpresora_->setCurrentIndex(defecte);
}

bool FinestraImpressions::potImprimir() const
{
    if (!cmbImpresora_->currentText().isEmpty()) return true;
    sessio_.dialegs.informa("No hay ninguna impresora instalada");
    return false;
}

void FinestraImpressions::obreOImprimeix(const QStringList& documents, bool imprimir)
{
    if (!imprimir) {
        // The busy pointer lives only inside the lambda, so it is gone before a message is shown.
        const Result<> oberts = [&] {
            PunterOcupat ocupat;
            return ObreDocuments(sessio_.llancador, documents);
        }();
        if (!oberts) sessio_.dialegs.error(oberts.failure().text());
        return;
    }
    const QString impressora = cmbImpresora_->currentText();
    for (const QString& document : documents) {
        Result<> fet = [&] {
            PunterOcupat ocupat;
            return EsDocumentText(document)
                       ? ImprimeixDocumentWord(sessio_.llancador, document, 1, impressora)
                       : ImprimeixLlibreExcel(sessio_.llancador, document, 1, impressora);
        }();
        if (!fet) sessio_.dialegs.error(fet.failure().text());
    }
}
