/*
 * Shows the tables SeleccioLlistes and Llistes in two grids, each bound to its own row set. Adding
 * or opening a row runs a modal editor; removing one asks first, checks the right to write and
 * then deletes through `DefinicionsLlistes`. These changes do not go through the grids' row sets,
 * so the rows are read again afterwards. `MuntaEditorLlistes` gives the two editors their common
 * buttons.
 */
#include "frmLlistes.h"

#include "app/DefinicionsLlistes.h"
#include "app/frmModifDefLlistes.h"
#include "app/frmModifLlistes.h"
#include "db/RowSet.h"
#include "foundation/BoundRowSet.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "platform/Dialegs.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Makes an icon-only button, so the tool tip is its only text. With auto-default off, Qt does not
// turn it into the dialog's default button when it gets the focus.
QPushButton* boto(QWidget* parent, const char* nom, const QString& tip,
                  QStyle::StandardPixmap icona)
{
    auto* b = new QPushButton(parent->style()->standardIcon(icona), {}, parent);
    b->setObjectName(QString::fromLatin1(nom));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

// The page is made without a parent and taken over by the tab widget in `addTab`; its layout makes
// the grid and the buttons children of the page.
QWidget* pagina(QTableView* grid, QPushButton* afegir, QPushButton* borrar)
{
    auto* page = new QWidget;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(afegir);
    buttons->addWidget(borrar);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grid);
    layout->addLayout(buttons);
    return page;
}

// Re-reads the rows, staying on the same line where there still is one.
void rellegeixRows(RowSet& rs)
{
    // Read before the requery and limited afterwards: on the last of five rows the position is 4,
    // and with four rows left it becomes 3. With no rows left it is -1, no row.
    const int pos = rs.posicio();
    rs.requery();
    rs.setPosicio(std::min(pos, rs.recordCount() - 1));
}

} // namespace

QPushButton* MuntaEditorLlistes(QDialog* editor, QLayout* form)
{
    auto* aceptar = boto(editor, "Aceptar", "Grabar", QStyle::SP_DialogSaveButton);
    auto* cancelar = boto(editor, "Cancelar", "Salir", QStyle::SP_DialogCloseButton);
    QObject::connect(cancelar, &QPushButton::clicked, editor, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(aceptar);
    buttons->addWidget(cancelar);
    auto* layout = new QVBoxLayout(editor);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Holds the editor at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return aceptar;
}

frmLlistes::frmLlistes(Sessio& sessio, QWidget* parent)
    : QDialog(parent)
    , sessio_(sessio)
{
    setObjectName("frmLlistes");
    setWindowTitle("Configuración de listas");
    Connexio& c = sessio_.connexio();
    // OrdreInicial is turned into the text Sí or No under the name Ordre, the name by which
    // `paginaColumnes` shows it. The sorting keeps the columns of one list together, in their
    // number order.
    llistes_ =
        new BoundRowSet(std::make_unique<RowSet>(
                            c, "SELECT Llista, NumCamp, NomCamp, Titol, Tamany, " +
                                   c.dialecte().CondicioSQL("OrdreInicial <> 0", "'Sí'", "'No'") +
                                   "AS Ordre FROM Llistes ORDER BY Llista, NumCamp"),
                        this);
    defs_ = new BoundRowSet(
        std::make_unique<RowSet>(c, "SELECT * FROM SeleccioLlistes ORDER BY Llista"), this);
    columnes().obre();
    definicions().obre();

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("SSTab1");
    tabs->addTab(paginaDefinicions(), "Definición");
    tabs->addTab(paginaColumnes(), "Campos");
    auto* cancelar = boto(this, "Cancelar", "Sortir", QStyle::SP_DialogCloseButton);
    // `boto` leaves auto-default off, so this is the button that Enter presses. Closing has
    // nothing to save, as each change was already made when its editor or question ended.
    cancelar->setDefault(true);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(cancelar, 0, Qt::AlignRight);
    resize(760, 480);
    // Comes after both pages are in the window, so that their buttons are there when the
    // permission is applied.
    AplicaPermisEdicio(this, QString(sessio_.permis(Area::Llistes)));
    CentraFormulari(this);
}

frmLlistes::~frmLlistes() = default;

RowSet& frmLlistes::definicions() const
{
    return defs_->rows();
}

RowSet& frmLlistes::columnes() const
{
    return llistes_->rows();
}

QWidget* frmLlistes::paginaDefinicions()
{
    auto* grid = new QTableView;
    grid->setObjectName("grdDefs");
    auto* altas2 = boto(this, "Altas2", "Añadir Definición", QStyle::SP_FileDialogNewFolder);
    auto* borrar2 = boto(this, "Borrar2", "Eliminar Definición", QStyle::SP_TrashIcon);
    // Each entry pairs a field of the query with its heading. The add button and the opening of a
    // row share one method, told apart by its argument.
    defs_->showIn(grid, {{"Llista", "Lista", {}}, {"SQL", "Instrucción SQL", {}}})
        .withButtons(altas2, borrar2)
        .onAdd([this] { editaDefinicio(true); })
        .onRemove([this] { esborraDefinicio(); })
        .onOpen([this] { editaDefinicio(false); });
    // Must follow `showIn`: a header ignores a width given for a column it does not have yet.
    grid->setColumnWidth(1, 520);
    return pagina(grid, altas2, borrar2);
}

QWidget* frmLlistes::paginaColumnes()
{
    auto* grid = new QTableView;
    grid->setObjectName("grdLlistes");
    auto* altas = boto(this, "Altas", "Añadir Lista", QStyle::SP_FileDialogNewFolder);
    auto* borrar = boto(this, "Borrar", "Eliminar Lista", QStyle::SP_TrashIcon);
    // Two columns are headed "Orden": NumCamp is the column's number within its list, Ordre the Sí
    // or No for the initial order.
    llistes_
        ->showIn(grid, {{"Llista", "Lista", {}},
                        {"NumCamp", "Orden", {}},
                        {"NomCamp", "Campo", {}},
                        {"Titol", "Título", {}},
                        {"Tamany", "Tamaño", {}},
                        {"Ordre", "Orden", {}}})
        .withButtons(altas, borrar)
        .onAdd([this] { editaColumna(true); })
        .onRemove([this] { esborraColumna(); })
        .onOpen([this] { editaColumna(false); });
    return pagina(grid, altas, borrar);
}

void frmLlistes::editaDefinicio(bool afegint)
{
    // Changing needs a current row; adding works on an empty table too.
    if (!afegint && !definicions().teFila()) return;
    frmModifDefLlistes editor(sessio_, this);
    editor.Afegint = afegint;
    editor.Llista = afegint ? QString() : definicions().valor("Llista").toString();
    editor.exec();
    // Done however the editor was closed; after a cancel it merely shows the same rows again.
    rellegeixRows(definicions());
}

void frmLlistes::editaColumna(bool afegint)
{
    if (!afegint && !columnes().teFila()) return;
    frmModifLlistes editor(sessio_, this);
    editor.Afegint = afegint;
    // List and number together tell the editor which column to change; when adding, both fields
    // keep the values the editor starts with.
    if (!afegint) {
        editor.Llista = columnes().valor("Llista").toString();
        editor.NumCamp = columnes().valor("NumCamp").toInt();
    }
    editor.exec();
    rellegeixRows(columnes());
}

void frmLlistes::esborraDefinicio()
{
    if (!definicions().teFila()) return;
    // The question has No as its default answer, and the right to write is checked only after a
    // yes.
    if (sessio_.dialegs.pregunta("¿Seguro que quiere eliminar este elemento?", Dialegs::No) &&
        ComprovaEscriure(sessio_, Area::Llistes)) {
        const Result<> esborrada = DefinicionsLlistes(sessio_.connexio())
                                       .esborraDefinicio(definicions().valor("Llista").toString());
        if (!esborrada) sessio_.dialegs.mostra(esborrada.failure());
    }
    // Both grids are read again, here even after a no, so that the columns tab also shows what the
    // database now holds.
    rellegeix();
}

void frmLlistes::esborraColumna()
{
    if (!columnes().teFila()) return;
    const int num = columnes().valor("NumCamp").toInt();
    // The first column is refused before anything is asked, and the method ends without reading
    // the rows again.
    if (num == 1) {
        sessio_.dialegs.error("No se puede borrar el primer elemento de la lista");
        return;
    }
    if (sessio_.dialegs.pregunta("¿Seguro que quiere eliminar este elemento?", Dialegs::No) &&
        ComprovaEscriure(sessio_, Area::Llistes)) {
        // The number read above is used together with the list's name, since a number alone
        // repeats from list to list.
        const Result<> esborrada = DefinicionsLlistes(sessio_.connexio())
                                       .esborraColumna(columnes().valor("Llista").toString(), num);
        if (!esborrada) sessio_.dialegs.mostra(esborrada.failure());
    }
    rellegeixRows(columnes());
}

void frmLlistes::rellegeix()
{
    rellegeixRows(definicions());
    rellegeixRows(columnes());
}
