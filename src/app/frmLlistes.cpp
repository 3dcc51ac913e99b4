#include "frmLlistes.h"

#include "app/DefinicionsLlistes.h"
#include "app/frmModifDefLlistes.h"
#include "app/frmModifLlistes.h"
#include "db/RowSet.h"
#include "db/RowSetModel.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QPushButton* boto(QWidget* parent, const char* nom, const QString& tip,
                  QStyle::StandardPixmap icona)
{
    auto* b = new QPushButton(parent->style()->standardIcon(icona), {}, parent);
    b->setObjectName(QString::fromLatin1(nom));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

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
    llistes_ = std::make_unique<RowSet>(
        c, "SELECT Llista, NumCamp, NomCamp, Titol, Tamany, " +
               c.dialecte().CondicioSQL("OrdreInicial <> 0", "'Sí'", "'No'") +
               "AS Ordre FROM Llistes ORDER BY Llista, NumCamp");
    defs_ = std::make_unique<RowSet>(c, "SELECT * FROM SeleccioLlistes ORDER BY Llista");
    llistes_->obre();
    defs_->obre();

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("SSTab1");
    tabs->addTab(paginaDefinicions(), "Definición");
    tabs->addTab(paginaColumnes(), "Campos");
    auto* cancelar = boto(this, "Cancelar", "Sortir", QStyle::SP_DialogCloseButton);
    cancelar->setDefault(true);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(cancelar, 0, Qt::AlignRight);
    resize(760, 480);
    AplicaPermisEdicio(this, QString(sessio_.permis(Area::Llistes)));
    CentraFormulari(this);
}

frmLlistes::~frmLlistes() = default;

QWidget* frmLlistes::paginaDefinicions()
{
    grdDefs_ = new QTableView;
    grdDefs_->setObjectName("grdDefs");
    auto* model =
        new RowSetModel(*defs_, {{"Llista", "Lista", {}}, {"SQL", "Instrucción SQL", {}}}, this);
    model->enllaca(grdDefs_);
    grdDefs_->setColumnWidth(1, 520);
    auto* altas2 = boto(this, "Altas2", "Añadir Definición", QStyle::SP_FileDialogNewFolder);
    auto* borrar2 = boto(this, "Borrar2", "Eliminar Definición", QStyle::SP_TrashIcon);
    connect(altas2, &QPushButton::clicked, this, [this] { editaDefinicio(true); });
    connect(grdDefs_, &QTableView::doubleClicked, this, [this] { editaDefinicio(false); });
    connect(borrar2, &QPushButton::clicked, this, &frmLlistes::esborraDefinicio);
    return pagina(grdDefs_, altas2, borrar2);
}

QWidget* frmLlistes::paginaColumnes()
{
    grdLlistes_ = new QTableView;
    grdLlistes_->setObjectName("grdLlistes");
    auto* model = new RowSetModel(*llistes_,
                                  {{"Llista", "Lista", {}},
                                   {"NumCamp", "Orden", {}},
                                   {"NomCamp", "Campo", {}},
                                   {"Titol", "Título", {}},
                                   {"Tamany", "Tamaño", {}},
                                   {"Ordre", "Orden", {}}},
                                  this);
    model->enllaca(grdLlistes_);
    auto* altas = boto(this, "Altas", "Añadir Lista", QStyle::SP_FileDialogNewFolder);
    auto* borrar = boto(this, "Borrar", "Eliminar Lista", QStyle::SP_TrashIcon);
    connect(altas, &QPushButton::clicked, this, [this] { editaColumna(true); });
    connect(grdLlistes_, &QTableView::doubleClicked, this, [this] { editaColumna(false); });
    connect(borrar, &QPushButton::clicked, this, &frmLlistes::esborraColumna);
    return pagina(grdLlistes_, altas, borrar);
}

void frmLlistes::editaDefinicio(bool afegint)
{
    if (!afegint && !defs_->teFila()) return;
    frmModifDefLlistes editor(sessio_, this);
    editor.Afegint = afegint;
    editor.Llista = afegint ? QString() : defs_->valor("Llista").toString();
    editor.exec();
    rellegeixRows(*defs_);
}

void frmLlistes::editaColumna(bool afegint)
{
    if (!afegint && !llistes_->teFila()) return;
    frmModifLlistes editor(sessio_, this);
    editor.Afegint = afegint;
    if (!afegint) {
        editor.Llista = llistes_->valor("Llista").toString();
        editor.NumCamp = llistes_->valor("NumCamp").toInt();
    }
    editor.exec();
    rellegeixRows(*llistes_);
}

void frmLlistes::esborraDefinicio()
{
    if (!defs_->teFila()) return;
    if (sessio_.dialegs.pregunta("¿Seguro que quiere eliminar este elemento?", Dialegs::No)) {
        QString why;
        if (sessio_.comprovaEscriure(Area::Llistes) &&
            !DefinicionsLlistes(sessio_.connexio())
                 .esborraDefinicio(defs_->valor("Llista").toString(), &why))
            sessio_.dialegs.error(why);
    }
    rellegeix();
}

void frmLlistes::esborraColumna()
{
    if (!llistes_->teFila()) return;
    const int num = llistes_->valor("NumCamp").toInt();
    if (num == 1) {
        sessio_.dialegs.error("No se puede borrar el primer elemento de la lista");
        return;
    }
    if (sessio_.dialegs.pregunta("¿Seguro que quiere eliminar este elemento?", Dialegs::No)) {
        QString why;
        if (sessio_.comprovaEscriure(Area::Llistes) &&
            !DefinicionsLlistes(sessio_.connexio())
                 .esborraColumna(llistes_->valor("Llista").toString(), num, &why))
            sessio_.dialegs.error(why);
    }
    rellegeixRows(*llistes_);
}

void frmLlistes::rellegeix()
{
    rellegeixRows(*defs_);
    rellegeixRows(*llistes_);
}
