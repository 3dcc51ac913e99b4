/*
 * Edits the path and the description of one linked file in two line boxes. carrega() fills them
 * from the opener's current row or empties them, triaFitxer() can replace the path from a file
 * chooser, and onGravar() hands both texts to DesaFitxerEnllacat(). Nothing typed or picked
 * reaches the row set before that save.
 */
#include "frmFitxers.h"

#include "app/ControlsEditor.h"
#include "db/RowSet.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "negotiations/FitxerEnllacat.h"
#include "platform/Dialegs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

frmFitxers::frmFitxers(Sessio& sessio, QWidget* parent)
    : EditorFila(sessio, parent)
    , fitxer_(ControlAnomenat<QLineEdit>(this, "txtFields_0"))
    , descripcio_(ControlAnomenat<QLineEdit>(this, "txtFields_1"))
    , cmbGravar_(BotoEditor(this, "cmbGravar", "Grabar  Registro", QStyle::SP_DialogSaveButton))
{
    setObjectName("frmFitxers");
    setWindowTitle("Información sobre un fichero relacionado");
    fitxer_->setMaxLength(255);
    fitxer_->setMinimumWidth(420);
    descripcio_->setMaxLength(100);
    auto* cmbNavega = BotoPetit(this, "cmbNavega", "...");
    auto* cmbSortir =
        BotoEditor(this, "cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel("Fichero:", this), 0, 0);
    g->addWidget(fitxer_, 0, 1);
    g->addWidget(cmbNavega, 0, 2);
    g->addWidget(new QLabel("Descripción:", this), 1, 0);
    g->addWidget(descripcio_, 1, 1, 1, 2);
    DisposaEditor(this, g, cmbGravar_, cmbSortir);
    connect(cmbNavega, &QToolButton::clicked, this, &frmFitxers::triaFitxer);
    connect(cmbGravar_, &QToolButton::clicked, this, &frmFitxers::onGravar);
    connect(cmbSortir, &QToolButton::clicked, this, &QDialog::reject);
    vigilaControls();
}

void frmFitxers::carrega()
{
    // A missing row set or current row gives empty boxes in the other modes too, so valor() is
    // called only where there is a row.
    const bool mostra = TipusTreball != ModeAfegir && tDades && tDades->teFila();
    fitxer_->setText(mostra ? tDades->valor("URLFitxer").toString() : QString());
    descripcio_->setText(mostra ? tDades->valor("DescripcioFitxer").toString() : QString());
    cmbGravar_->setEnabled(TipusTreball != ModeConsulta && sessio_.potEscriure(Area::Gestio));
}

// A cancelled chooser changes nothing; a file picked is remembered by its folder.
void frmFitxers::triaFitxer()
{
    const QString triat = sessio_.dialegs.obreFitxer(
        {}, IniciTriaFitxer(fitxer_->text(), sessio_.CamiDades), "Todos los archivos (*)");
    if (triat.isEmpty()) return;
    fitxer_->setText(triat);
    // Done on picking, not on saving: the folder is remembered even if the editor is then
    // cancelled.
    RecordaCarpetaFitxers(triat);
}

void frmFitxers::onGravar()
{
    if (!tDades || TipusTreball == ModeConsulta || !ComprovaEscriure(sessio_, Area::Gestio)) return;
    const Result<> desat =
        DesaFitxerEnllacat(sessio_, *tDades, Negociacions, TipusTreball == ModeAfegir,
                           CodiContracte, fitxer_->text(), descripcio_->text());
    // On failure the mode and the texts stay, so the user can correct them and save again.
    if (!desat) {
        sessio_.dialegs.error(desat.failure().message());
        return;
    }
    // The entry exists from here on: a second save has to change it, where adding mode would link
    // the file twice.
    TipusTreball = ModeModificar;
    recordaEstat();
}
