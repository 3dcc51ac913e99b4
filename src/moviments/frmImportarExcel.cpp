/*
 * Runs the modal window that lists stored import definitions and imports a worksheet with the
 * current one. obre copies the opening's members and enters exec; the first showEvent then reads
 * the list for Tipus, so that member has to be set by then. Opening, deleting and importing work
 * on the list's current row, and edita and esborra end in rellegeix to show what is stored.
 * importa takes just the code from that row and hands a freshly read definition to
 * ImportacioMoviments.
 */
#include "frmImportarExcel.h"

#include "app/ControlsEditor.h"
#include "db/RowSet.h"
#include "foundation/BoundRowSet.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "moviments/ImportacioMoviments.h"
#include "moviments/frmDefinicioExcel.h"
#include "platform/Dialegs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

frmImportarExcel::frmImportarExcel(Sessio& sessio, QWidget* parent)
    : QDialog(parent)
    , sessio_(sessio)
{
    setObjectName("frmImportarExcel");
    setWindowTitle("Importar movs. de Excel");
    auto* grid = ControlAnomenat<QTableView>(this, "grdDefExcel");
    grid->horizontalHeader()->setStretchLastSection(true);
    auto* afegir =
        BotoEditor(this, "cmbAfegir", "Añadir  Registro", QStyle::SP_FileDialogNewFolder);
    auto* borrar = BotoEditor(this, "cmbBorrar", "Borrar Registro", QStyle::SP_TrashIcon);
    auto* seguent =
        BotoEditor(this, "cmbSeguent", "Realizar la importación de Excel", QStyle::SP_ArrowForward);
    auto* sortir =
        BotoEditor(this, "cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton);
    // Read for the kind of import the opener sets, when the window shows.
    defs_ =
        new BoundRowSet(std::make_unique<RowSet>(
                            sessio_.connexio(),
                            "SELECT * FROM ImportacioExcelDefinicio WHERE Tipus = ? ORDER BY Codi",
                            QVariantList{0}),
                        this);
    // The numbers passed to edita become the editor's TipusTreball: 1 for a new definition, 2 for
    // the current one.
    defs_->showIn(grid, {{"Descripcio", "Descripción", {}}})
        .withButtons(afegir, borrar)
        .onAdd([this] { edita(1); })
        .onRemove([this] { esborra(); })
        .onOpen([this] { edita(2); });
    connect(seguent, &QToolButton::clicked, this, &frmImportarExcel::importa);
    connect(sortir, &QToolButton::clicked, this, &QDialog::accept);

    auto* botonsLlista = new QVBoxLayout;
    botonsLlista->addWidget(afegir);
    botonsLlista->addWidget(borrar);
    botonsLlista->addStretch();
    auto* marc = new QGroupBox("Definición de la importación", this);
    auto* llista = new QHBoxLayout(marc);
    llista->addWidget(grid);
    llista->addLayout(botonsLlista);
    auto* botons = new QHBoxLayout;
    botons->addStretch();
    botons->addWidget(seguent);
    botons->addWidget(sortir);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(marc);
    layout->addLayout(botons);
    resize(420, 300);
}

void frmImportarExcel::obre(const OberturaImportacio& o)
{
    // Set before exec, which shows the window: showEvent needs Tipus, and importa later uses the
    // other two.
    Tipus = o.Tipus;
    CodiContracte = o.CodiContracte;
    Colocat = o.Colocat;
    exec();
}

RowSet& frmImportarExcel::definicions() const
{
    return defs_->rows();
}

void frmImportarExcel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt can send further show events, for example when a minimized window is restored; the flag
    // keeps the centring and the first read to the first of them.
    if (obert_) return;
    obert_ = true;
    CentraFormulari(this);
    // A list that cannot be read stays empty, after telling why: there is
    // nothing to import with.
    if (!definicions().requery({Tipus})) sessio_.dialegs.error(definicions().error());
}

void frmImportarExcel::rellegeix()
{
    RowSet& rs = definicions();
    const int pos = rs.posicio();
    if (!rs.requery()) sessio_.dialegs.error(rs.error());
    // The old position may lie past the end after a deletion: at position 2 with two rows left,
    // min(2, 1) gives 1, the new last row.
    rs.setPosicio(std::min(pos, rs.recordCount() - 1));
}

void frmImportarExcel::edita(int mode)
{
    // Adding needs the write right but no row; opening needs a row, and this method does not ask
    // for the right.
    if (mode == 1 && !ComprovaEscriure(sessio_, Area::Gestio)) return;
    if (mode == 2 && !definicions().teFila()) return;
    frmDefinicioExcel editor(sessio_, this);
    editor.Tipus = Tipus;
    editor.TipusTreball = mode;
    if (mode == 2) editor.Codi = definicions().valor("Codi").toInt();
    editor.exec();
    // Read again whatever way the editor was closed, since its result is not looked at.
    rellegeix();
}

void frmImportarExcel::esborra()
{
    // The row is tested first, so without one neither the right nor the question comes up.
    if (!definicions().teFila() || !ComprovaEscriure(sessio_, Area::Gestio)) return;
    Dialegs& d = sessio_.dialegs;
    // Only an answer of Si goes on to delete.
    if (d.missatge("Seguro que quiere borrar esta definición de Importación de Excel?",
                   Dialegs::Icona::Pregunta, Dialegs::Si | Dialegs::No, Dialegs::No) != Dialegs::Si)
        return;
    if (Result<> r = EsborraDefinicioExcel(sessio_.connexio(), definicions().valor("Codi").toInt());
        !r)
        d.error(r.failure().message());
    rellegeix();
}

void frmImportarExcel::importa()
{
    if (!definicions().teFila() || !ComprovaEscriure(sessio_, Area::Gestio)) return;
    Dialegs& d = sessio_.dialegs;
    const QString fitxer =
        d.obreFitxer(windowTitle(), {}, "Archivos Excel (*.xlsx *.xls)").trimmed();
    // An empty path ends the import without a message.
    if (fitxer.isEmpty()) return;
    // The definition as stored now, whatever the list read before.
    const Result<std::optional<DefinicioExcel>> definicio =
        LlegeixDefinicioExcel(sessio_.connexio(), definicions().valor("Codi").toInt());
    // Two cases end here: the read failed, told with its own message, or it worked and found no
    // such definition.
    if (!definicio || !definicio->has_value()) {
        d.error(definicio ? QStringLiteral("La definición ya no existe: otro usuario la ha borrado")
                          : definicio.failure().message());
        return;
    }
    ImportacioMoviments importacio(sessio_, CodiContracte, Colocat);
    // The lambda limits the life of PunterOcupat to the import itself, so it is gone before the
    // dialogs below open.
    Result<int> fet = [&] {
        PunterOcupat ocupat;
        return importacio.importa(**definicio, fitxer);
    }();
    // Notices gathered on the way are shown before the outcome, whether the import succeeded or
    // failed.
    d.mostra(importacio.avisos());
    // A failure without a text ends here with no error dialog.
    if (fet)
        d.informa(ImportacioMoviments::MissatgeFinal());
    else if (!fet.failure().message().isEmpty())
        d.error(fet.failure().message());
}
