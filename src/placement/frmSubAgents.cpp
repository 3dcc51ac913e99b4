/*
 * Lists the sub-agents of one contract or placement line, and adds, opens or deletes them. Each
 * showing made by the program reads the rows again from the public members, through pare, and
 * gives them to a single BoundRowSet that ties the table and buttons to the handlers. The editor
 * works on that same row set, so its current row is what list, editor and deletion share.
 * TipusTreball governs changes twice: when the buttons are enabled and again inside the handlers.
 */
#include "frmSubAgents.h"

#include "app/ControlsEditor.h"
#include "app/FinestraManteniment.h"
#include "db/RowSet.h"
#include "foundation/BoundRowSet.h"
#include "foundation/Mides.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "placement/frmSubAgentUn.h"
#include "platform/Dialegs.h"
#include "platform/Regional.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The columns of the list; the codes and the kind's number stay hidden.
const QList<RowSetModel::Columna> Columnes{
    {"Codi", "Codi", {}},
    {"CodiSubAgent", "CodiSA", {}},
    {"NomSubAgent", "SubAgente", {}},
    {"TipusComisio", "T", {}},
    {"txtTipusComisio", "Tipo", {}},
    {"PercentComisio", "%", FormatTaxa},
    {"ImportComisio", "Importe", "#,##0.00 €"},
};
// These are positions in Columnes, and AmpladesSubAgents follows the same order with 0 for the
// hidden ones, so moving a column means changing all three.
constexpr int ColumnesAmagades[] = {0, 1, 3};
// The design's widths, the amount's as wide as the widest commission.
const QList<AmpladaColumna> AmpladesSubAgents{
    0, 0, 3900, 0, 1500, {1500, MostraTaxa}, {1500, MostraImport}};

} // namespace

frmSubAgents::frmSubAgents(Sessio& sessio, bool colocacio, QWidget* parent)
    : QDialog(parent)
    , sessio_(sessio)
    , colocacio_(colocacio)
    , grdSubAgents_(ControlAnomenat<QTableView>(this, "grdSubAgents"))
    , cmbAfegirAux_(BotoEditor(this, "cmbAfegirAux_0", "Añadir  Registro", QStyle::SP_FileIcon))
    , cmbBorrarAux_(BotoEditor(this, "cmbBorrarAux_0", "Borrar Registro", QStyle::SP_TrashIcon))
{
    setObjectName(colocacio ? "frmSubAgentsColoc" : "frmSubAgents");
    setWindowTitle(colocacio ? "SubAgentes de la colocación" : "SubAgentes del contrato");
    setModal(true);
    auto* cmbSortir =
        BotoEditor(this, "cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton);
    connect(cmbSortir, &QToolButton::clicked, this, &QDialog::reject);
    auto* botons = new QHBoxLayout;
    botons->addWidget(cmbAfegirAux_);
    botons->addWidget(cmbBorrarAux_);
    botons->addStretch();
    botons->addWidget(cmbSortir);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdSubAgents_);
    layout->addLayout(botons);
    grdSubAgents_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSubAgents_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AmpladaMinimaColumnes(grdSubAgents_);
    resize(560, 300);
}

frmSubAgents::~frmSubAgents() = default;

// Null until the first showing has built the binding. The pointer belongs to it and is replaced at
// the next showing, so it should not be kept.
RowSet* frmSubAgents::datSubAgentsRS() const
{
    return files_ ? &files_->rows() : nullptr;
}

// Built from the members at each call, so the query, the editor and the deletion all name the same
// parent as long as the members stay unchanged while the list is open.
PareSubAgents frmSubAgents::pare() const
{
    return {colocacio_, CodiContracte, CodiReas, CodiDovrel};
}

void frmSubAgents::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // reloading then would replace the rows and lose the user's place.
    if (!event->spontaneous()) {
        CentraFormulari(this);
        carrega();
    }
}

// The rows of the members as they are at this showing. A list that cannot be
// read shows none, after telling why.
void frmSubAgents::carrega()
{
    std::unique_ptr<RowSet> files = SubAgentsDe(sessio_.connexio(), pare());
    files->setObjectName("datSubAgentsRS");
    if (!files->obre()) sessio_.dialegs.missatge(files->error(), Dialegs::Icona::Error);
    files->moveFirst();
    // The binding is made once and later showings only swap its rows, so the table and buttons are
    // not connected a second time. As a child of this window it is destroyed with it.
    if (files_) {
        files_->setRows(std::move(files));
    } else {
        files_ = new BoundRowSet(std::move(files), this);
        files_->showIn(grdSubAgents_, Columnes)
            .withButtons(cmbAfegirAux_, cmbBorrarAux_)
            .onAdd([this] { afegeix(); })
            .onRemove([this] { esborra(); })
            .onOpen([this] { obre(); });
    }
    // Hiding and sizing come after the rows are bound, because the header has no such sections
    // until the table has its model.
    for (int columna : ColumnesAmagades)
        grdSubAgents_->setColumnHidden(columna, true);
    grdSubAgents_->horizontalHeader()->setStretchLastSection(false);
    AmpladesColumnes(grdSubAgents_, AmpladesSubAgents);
    // Set at every showing, since the opener may change TipusTreball between two of them.
    const bool canvia = TipusTreball == ModeModificar;
    cmbAfegirAux_->setEnabled(canvia);
    cmbBorrarAux_->setEnabled(canvia);
}

// The editor lives on the stack and exec blocks until it closes, so its pointer to the rows stays
// valid throughout. The mode, parent and rows go in before exec because its load reads them.
void frmSubAgents::obreEditor(int mode)
{
    frmSubAgentUn editor(sessio_, colocacio_, this);
    editor.TipusTreball = mode;
    editor.pare = pare();
    editor.tDades = &files_->rows();
    editor.exec();
}

void frmSubAgents::afegeix()
{
    if (TipusTreball != ModeModificar || !ComprovaEscriure(sessio_, Area::Gestio)) return;
    obreEditor(ModeAfegir);
}

// Opens the row in the list's own mode, so a list that only consults gives an editor that only
// consults. Without a current row nothing opens.
void frmSubAgents::obre()
{
    if (files_->rows().teFila()) obreEditor(TipusTreball);
}

void frmSubAgents::esborra()
{
    // The write check comes last, so it is made only when the mode allows deleting and there is a
    // row to delete.
    if (TipusTreball != ModeModificar || !files_->rows().teFila() ||
        !ComprovaEscriure(sessio_, Area::Gestio))
        return;
    // The callback reads the current row when it is run, not when it is passed.
    EsborraFilaAmbHistoric(sessio_, files_->rows(),
                           [this] { return EsborraSubAgent(sessio_, files_->rows(), pare()); });
}
