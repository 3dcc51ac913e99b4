#include "documents/frmImpressions.h"

#include "app/ControlsEditor.h"
#include "documents/DocumentsContracte.h"
#include "foundation/Documents.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The options from top to bottom, which is also their tab order: the claim
// and reserve letters side by side, the supplements after the endorsement.
constexpr std::array<int, 10> OrdreOpcions = {0, 1, 2, 3, 4, 8, 5, 7, 6, 9};

} // namespace

frmImpressions::frmImpressions(Sessio& sessio, QWidget* parent, const TipusDocuments& tipus)
    : QDialog(parent)
    , sessio_(sessio)
    , tipus_(tipus)
{
    setObjectName("frmImpressions");
    setWindowTitle("Impresiones");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* opcions = new QVBoxLayout;
    for (const int i : OrdreOpcions) {
        optFields_[size_t(i)] = ControlAnomenat<QRadioButton>(this, QString("optFields_%1").arg(i));
        optFields_[size_t(i)]->setText(QString::fromUtf8(tipus_[size_t(i)].titol));
        opcions->addWidget(optFields_[size_t(i)], 0, Qt::AlignLeft);
    }
    optFields_[0]->setChecked(true);
    cmbImpresora_ = ControlAnomenat<QComboBox>(this, "cmbImpresora");
    auto* impressora = new QVBoxLayout;
    impressora->addWidget(cmbImpresora_);

    QToolButton* crear =
        BotoEditor(this, "cmbImprimir_2", "Crear el documento", QStyle::SP_FileIcon);
    QToolButton* veure =
        BotoEditor(this, "cmbImprimir_0", "Visualizar en pantalla", QStyle::SP_FileDialogContentsView);
    QToolButton* imprimir =
        BotoEditor(this, "cmbImprimir_1", "Imprimir", QStyle::SP_FileDialogDetailedView);
    QToolButton* sortir =
        BotoEditor(this, "cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton);
    const bool pot = sessio_.potEscriure(Area::Gestio);
    for (QToolButton* b : {crear, veure, imprimir})
        b->setEnabled(pot);
    connect(crear, &QToolButton::clicked, this, &frmImpressions::crea);
    connect(veure, &QToolButton::clicked, this, [this] { obreDocuments(false); });
    connect(imprimir, &QToolButton::clicked, this, [this] { obreDocuments(true); });
    connect(sortir, &QToolButton::clicked, this, &QDialog::accept);

    auto* botons = new QVBoxLayout;
    for (QToolButton* b : {crear, veure, imprimir, sortir})
        botons->addWidget(b);
    botons->addStretch();
    auto* esquerra = new QVBoxLayout;
    esquerra->addWidget(Marc(this, "Tipo", opcions));
    esquerra->addWidget(Marc(this, "Imprimir en", impressora));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(esquerra);
    layout->addLayout(botons);
    QList<QWidget*> ordre;
    for (const int i : OrdreOpcions)
        ordre << optFields_[size_t(i)];
    ordre << cmbImpresora_ << crear << veure << imprimir << sortir;
    for (qsizetype i = 1; i < ordre.size(); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);
    ompleImpressores();
}

void frmImpressions::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    CentraFormulari(this);
    optFields_[0]->setFocus();
}

// A system without printers leaves the list empty; printing then says so.
void frmImpressions::ompleImpressores()
{
    cmbImpresora_->addItems(sessio_.impressores.noms());
    const int defecte = cmbImpresora_->findText(sessio_.impressores.perDefecte());
    if (defecte >= 0) cmbImpresora_->setCurrentIndex(defecte);
}

const TipusDocumentContracte& frmImpressions::tipusTriat() const
{
    size_t triat = 0;
    while (triat + 1 < optFields_.size() && !optFields_[triat]->isChecked())
        ++triat;
    return tipus_[triat];
}

ContracteDocuments frmImpressions::contracte() const
{
    return {CodiContracte, CodiAny};
}

// Whatever the generator made or refused, the run ends with "Proceso finalizado".
void frmImpressions::crea()
{
    Dialegs& dialegs = sessio_.dialegs;
    if (const GeneradorDocuments genera = tipusTriat().genera) {
        Notices avisos;
        Result<> fet = [&] {
            PunterOcupat ocupat;
            return genera(sessio_, contracte(), avisos);
        }();
        dialegs.mostra(avisos);
        if (!fet)
            dialegs.error("No se ha podido generar el documento: " + fet.failure().message());
    }
    dialegs.informa("Proceso finalizado");
}

// Every document of the kind in turn; one that cannot be opened or printed
// is told and the next one follows.
void frmImpressions::obreDocuments(bool imprimir)
{
    Dialegs& dialegs = sessio_.dialegs;
    if (imprimir && cmbImpresora_->currentText().isEmpty()) {
        dialegs.informa("No hay ninguna impresora instalada");
        return;
    }
    const QStringList documents = DocumentsContracte(ConfiguracioDocuments(sessio_), contracte(), tipusTriat());
    if (documents.isEmpty()) {
        dialegs.informa("No existe el documento");
        return;
    }
    for (const QString& document : documents) {
        Result<> fet = [&] {
            PunterOcupat ocupat;
            return imprimir ? ImprimeixDocumentWord(sessio_.llancador, document, 1,
                                                    cmbImpresora_->currentText())
                            : ObreDocumentWord(sessio_.llancador, document);
        }();
        if (!fet) dialegs.error(fet.failure().text());
    }
}
